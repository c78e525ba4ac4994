/*
 * Keeps textures by key within a byte budget and answers a request with the exact texture, a
 * stretched relative, or nullptr, which tells the caller to make one and Insert it. Lookups stamp
 * entries with the caller's frame number; Insert and Evict read those stamps to choose what goes.
 * The cache holds only ids: the textures that Insert and Evict return have left it and are the
 * caller's to release. Frame numbers must not run backwards, since their differences are unsigned.
 */
#include "engine/render/TextureCache.h"
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// How far apart two sizes are, as the larger ratio of their two axes; infinite for an empty one.
float Stretch(Vec2i from, Vec2i to) {
    if (from.x <= 0 || from.y <= 0 || to.x <= 0 || to.y <= 0) return INFINITY;
    const auto ratio = [](int a, int b) { return a > b ? static_cast<float>(a) / b : static_cast<float>(b) / a; };
    return std::max(ratio(from.x, to.x), ratio(from.y, to.y));
}

} // namespace

const TextureCache::Entry* TextureCache::Find(const std::string& key, std::uint64_t frame) {
    const auto found = entries.find(key);
    if (found == entries.end()) return nullptr;
    found->second.lastUsedFrame = frame;
    return &found->second;
}

const TextureCache::Entry* TextureCache::FindOrStandIn(const std::string& key, const std::string& family,
                                                       Vec2i drawnAt, std::uint64_t frame) {
    if (const Entry* exact = Find(key, frame)) return exact;
    auto [asked, first] = wanted.try_emplace(key, Wanted{frame, frame});
    if (!first && asked->second.lastFrame + 1 < frame) asked->second.firstFrame = frame;
    asked->second.lastFrame = frame;
    const Entry* standIn = frame - asked->second.firstFrame + 1 < kRestFrames ? NearestOf(family, drawnAt, frame) : nullptr;
    if (!standIn) wanted.erase(asked);
    return standIn;
}

const TextureCache::Entry* TextureCache::NearestOf(const std::string& family, Vec2i drawnAt, std::uint64_t frame) {
    Entry* nearest = nullptr;
    // Starting at the limit, with <= below, lets a stretch of exactly 1.125 through. A 100x40
    // entry asked for at 110x48 has ratios 1.1 and 1.2, so 1.2 rules it out.
    float nearestStretch = kMostStretch;
    for (auto& [key, entry] : entries) {
        if (entry.family.empty() || entry.family != family) continue;
        const float stretch = Stretch(entry.drawnAt, drawnAt);
        if (stretch <= nearestStretch) {
            nearest = &entry;
            nearestStretch = stretch;
        }
    }
    if (nearest) nearest->lastUsedFrame = frame;
    return nearest;
}

std::vector<TextureId> TextureCache::Insert(const std::string& key, TextureId texture, Vec2i size,
                                            std::uint64_t frame) {
    return Insert(key, std::string(), size, texture, size, frame);
}

std::vector<TextureId> TextureCache::Insert(const std::string& key, const std::string& family, Vec2i drawnAt,
                                            TextureId texture, Vec2i size, std::uint64_t frame) {
    std::vector<TextureId> released;
    if (const auto old = entries.find(key); old != entries.end()) {
        released.push_back(old->second.texture);
        bytes -= BytesOf(old->second.size);
        entries.erase(old);
    }
    wanted.erase(key);
    entries[key] = {texture, size, frame, family, drawnAt};
    bytes += BytesOf(size);
    while (bytes > byteBudget) {
        auto oldest = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            // Entries stamped with this frame, the new one among them, are passed over; when
            // nothing else is left the loop ends with bytes still above the budget.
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
    // A size not asked for again in this frame was passing through.
    std::erase_if(wanted, [frame](const auto& asked) { return asked.second.lastFrame + 1 < frame; });
    std::vector<TextureId> released;
    for (auto it = entries.begin(); it != entries.end();) {
        // Used last in frame 10 with maxIdleFrames 5, an entry stays through frame 15 and goes in
        // frame 16.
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
