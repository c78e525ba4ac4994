#include "engine/render/TextureCache.h"

namespace engine {

const TextureCache::Entry* TextureCache::Find(const std::string& key, std::uint64_t frame) {
    const auto found = entries.find(key);
    if (found == entries.end()) return nullptr;
    found->second.lastUsedFrame = frame;
    return &found->second;
}

void TextureCache::Insert(const std::string& key, TextureId texture, PixelSize size, std::uint64_t frame) {
    entries[key] = {texture, size, frame};
}

std::vector<TextureId> TextureCache::Evict(std::uint64_t frame, std::uint64_t maxIdleFrames) {
    std::vector<TextureId> released;
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsedFrame > maxIdleFrames) {
            released.push_back(it->second.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
    return released;
}

std::vector<TextureId> TextureCache::TakeAll() {
    std::vector<TextureId> released;
    released.reserve(entries.size());
    for (const auto& [key, entry] : entries) released.push_back(entry.texture);
    entries.clear();
    return released;
}

} // namespace engine
