#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>
#include "engine/core/Vector2.h"
#include "engine/render/TextureId.h"

namespace engine {

// Textures made from drawing parameters (shapes, text), looked up by a key built from those
// parameters. An entry unused for a while, or the least recently used ones once the cache
// holds more pixels than its budget, is handed back for release.
class TextureCache {
public:
    struct Entry {
        TextureId texture = NoTexture;
        Vec2i size;
        std::uint64_t lastUsedFrame = 0;
    };

    explicit TextureCache(std::size_t byteBudget) : byteBudget(byteBudget) {}

    // The entry for key, marked as used in frame; nullptr when absent.
    const Entry* Find(const std::string& key, std::uint64_t frame);
    // Adds an entry and returns the textures pushed out to stay within the budget (never
    // one used in this frame).
    std::vector<TextureId> Insert(const std::string& key, TextureId texture, Vec2i size, std::uint64_t frame);
    // Removes the entries not used in the last maxIdleFrames frames and returns their textures.
    std::vector<TextureId> Evict(std::uint64_t frame, std::uint64_t maxIdleFrames);

    std::size_t Size() const { return entries.size(); }
    std::size_t Bytes() const { return bytes; }

private:
    static std::size_t BytesOf(Vec2i size) { return static_cast<std::size_t>(size.x) * size.y * 4; }

    std::size_t byteBudget;
    std::size_t bytes = 0;
    std::unordered_map<std::string, Entry> entries;
};

} // namespace engine
