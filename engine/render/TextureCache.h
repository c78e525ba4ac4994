#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>
#include "engine/render/PixelSize.h"
#include "engine/render/TextureId.h"

namespace engine {

// Textures made from drawing parameters (shapes, text), looked up by a key built from those
// parameters. An entry unused for a while is handed back for release.
class TextureCache {
public:
    struct Entry {
        TextureId texture = NoTexture;
        PixelSize size;
        std::uint64_t lastUsedFrame = 0;
    };

    // The entry for key, marked as used in frame; nullptr when absent.
    const Entry* Find(const std::string& key, std::uint64_t frame);
    void Insert(const std::string& key, TextureId texture, PixelSize size, std::uint64_t frame);
    // Removes the entries not used in the last maxIdleFrames frames and returns their textures.
    std::vector<TextureId> Evict(std::uint64_t frame, std::uint64_t maxIdleFrames);
    // Removes every entry and returns their textures.
    std::vector<TextureId> TakeAll();

    std::size_t Size() const { return entries.size(); }

private:
    std::unordered_map<std::string, Entry> entries;
};

} // namespace engine
