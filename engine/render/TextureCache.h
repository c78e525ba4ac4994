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
//
// Entries that differ only in size share a family. While something grows or shrinks, every
// frame asks for a size never seen before; a family member of nearly that size stands in for
// it, drawn scaled, until the size holds still for a few frames and earns a texture of its own.
class TextureCache {
public:
    struct Entry {
        TextureId texture = NoTexture;
        Vec2i size;
        std::uint64_t lastUsedFrame = 0;
        std::string family;
        Vec2i drawnAt; // the size it was made for, to compare with the sizes asked for
    };

    // How much larger or smaller than the size asked for a stand-in may be, on each axis.
    static constexpr float kMostStretch = 1.125f;
    // Frames running a size must be asked for to be at rest: sizes rounded to whole pixels
    // repeat for a frame or two even while they move.
    static constexpr std::uint64_t kRestFrames = 4;

    explicit TextureCache(std::size_t byteBudget) : byteBudget(byteBudget) {}

    // The entry for key, marked as used in frame; nullptr when absent.
    const Entry* Find(const std::string& key, std::uint64_t frame);
    // The entry for key; else, until key has been asked for in kRestFrames frames running,
    // the member of family nearest drawnAt within kMostStretch, marked as used. nullptr: make it.
    const Entry* FindOrStandIn(const std::string& key, const std::string& family, Vec2i drawnAt, std::uint64_t frame);
    // Adds an entry and returns the textures pushed out to stay within the budget (never
    // one used in this frame). Without a family it never stands in for another.
    std::vector<TextureId> Insert(const std::string& key, TextureId texture, Vec2i size, std::uint64_t frame);
    std::vector<TextureId> Insert(const std::string& key, const std::string& family, Vec2i drawnAt,
                                  TextureId texture, Vec2i size, std::uint64_t frame);
    // Removes the entries not used in the last maxIdleFrames frames and returns their textures.
    std::vector<TextureId> Evict(std::uint64_t frame, std::uint64_t maxIdleFrames);

    std::size_t Size() const { return entries.size(); }
    std::size_t Bytes() const { return bytes; }
    std::size_t Budget() const { return byteBudget; }

private:
    static std::size_t BytesOf(Vec2i size) { return static_cast<std::size_t>(size.x) * size.y * 4; }
    const Entry* NearestOf(const std::string& family, Vec2i drawnAt, std::uint64_t frame);

    std::size_t byteBudget;
    std::size_t bytes = 0;
    std::unordered_map<std::string, Entry> entries;
    struct Wanted {
        std::uint64_t firstFrame = 0; // of the frames running it has been asked for in
        std::uint64_t lastFrame = 0;
    };
    // Keys asked for but stood in for.
    std::unordered_map<std::string, Wanted> wanted;
};

} // namespace engine
