#include "engine/render/TextureCache.h"

namespace engine {

const TextureCache::Entry* TextureCache::Find(const std::string& key, std::uint64_t frame) {
    const auto found = entries.find(key);
    if (found == entries.end()) return nullptr;
    found->second.lastUsedFrame = frame;
    return &found->second;
}

std::vector<TextureId> TextureCache::Insert(const std::string& key, TextureId texture, Vec2i size,
                                            std::uint64_t frame) {
    std::vector<TextureId> released;
    if (const auto old = entries.find(key); old != entries.end()) {
        released.push_back(old->second.texture);
        bytes -= BytesOf(old->second.size);
        entries.erase(old);
    }
    entries[key] = {texture, size, frame};
    bytes += BytesOf(size);
    while (bytes > byteBudget) {
        auto oldest = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->second.lastUsedFrame == frame) continue;
            if (oldest == entries.end() || it->second.lastUsedFrame < oldest->second.lastUsedFrame) oldest = it;
        }
        if (oldest == entries.end()) break;
        released.push_back(oldest->second.texture);
        bytes -= BytesOf(oldest->second.size);
        entries.erase(oldest);
    }
    return released;
}

std::vector<TextureId> TextureCache::Evict(std::uint64_t frame, std::uint64_t maxIdleFrames) {
    std::vector<TextureId> released;
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsedFrame > maxIdleFrames) {
            released.push_back(it->second.texture);
            bytes -= BytesOf(it->second.size);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
    return released;
}

} // namespace engine
