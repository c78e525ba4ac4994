#include <gtest/gtest.h>
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr Vec2i TenByTen{10, 10}; // 400 bytes

TEST(TextureCacheTest, BudgetPushesOutTheLeastRecentlyUsed) {
    TextureCache cache(1000);
    EXPECT_TRUE(cache.Insert("a", 1, TenByTen, 1).empty());
    EXPECT_TRUE(cache.Insert("b", 2, TenByTen, 2).empty());
    ASSERT_NE(cache.Find("a", 3), nullptr); // "a" is now the more recent
    EXPECT_EQ(cache.Insert("c", 3, TenByTen, 4), (std::vector<TextureId>{2}));
    EXPECT_EQ(cache.Find("b", 4), nullptr);
    EXPECT_EQ(cache.Bytes(), 800u);

    // Entries drawn in this frame stay even over budget.
    EXPECT_EQ(cache.Insert("d", 4, TenByTen, 5), (std::vector<TextureId>{1}));
    ASSERT_NE(cache.Find("c", 6), nullptr);
    ASSERT_NE(cache.Find("d", 6), nullptr);
    EXPECT_TRUE(cache.Insert("e", 5, TenByTen, 6).empty());
    EXPECT_EQ(cache.Size(), 3u);
}

TEST(TextureCacheTest, IdleEntriesAndReplacedOnesAreHandedBack) {
    TextureCache cache(1 << 20);
    cache.Insert("old", 1, TenByTen, 1);
    cache.Insert("fresh", 2, TenByTen, 95);
    EXPECT_EQ(cache.Insert("fresh", 3, TenByTen, 96), (std::vector<TextureId>{2}));
    EXPECT_EQ(cache.Evict(100, 50), (std::vector<TextureId>{1}));
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.Bytes(), 400u);
    EXPECT_EQ(cache.Find("fresh", 100)->texture, 3u);
}

TEST(TextureCacheTest, NearbySizeStandsInUntilTheSizeComesToRest) {
    TextureCache cache(1 << 20);
    cache.Insert("panel 100", "panel", {100, 100}, 1, {100, 100}, 1);
    cache.Insert("panel 200", "panel", {200, 200}, 2, {200, 200}, 1);
    cache.Insert("badge 104", "badge", {104, 104}, 3, {104, 104}, 1);

    struct Case {
        const char* name;
        const char* key;
        Vec2i size;
        TextureId expected; // NoTexture: make the texture
    };
    const Case inMotion[] = {
        {"the nearest of the family", "panel 110", {110, 110}, 1},
        {"nearer the larger one", "panel 190", {190, 188}, 2},
        {"too far from either", "panel 150", {150, 150}, NoTexture},
        {"one axis too far", "panel 100x130", {100, 130}, NoTexture},
        {"only its own family", "panel 104", {104, 104}, 1},
    };
    for (const Case& c : inMotion) {
        SCOPED_TRACE(c.name);
        const TextureCache::Entry* entry = cache.FindOrStandIn(c.key, "panel", c.size, 2);
        EXPECT_EQ(entry ? entry->texture : NoTexture, c.expected);
    }
    // Asked for again in the same frame (a shadow under the shape): the same stand-in.
    EXPECT_EQ(cache.FindOrStandIn("panel 110", "panel", {110, 110}, 2)->texture, 1u);
    // Asked for in the frames that follow, it comes to rest and is made.
    std::uint64_t frame = 3;
    for (; frame < 2 + TextureCache::kRestFrames - 1; ++frame) {
        cache.Evict(frame, 600);
        ASSERT_NE(cache.FindOrStandIn("panel 110", "panel", {110, 110}, frame), nullptr) << "frame " << frame;
    }
    cache.Evict(frame, 600);
    EXPECT_EQ(cache.FindOrStandIn("panel 110", "panel", {110, 110}, frame), nullptr);
    // A size asked for again after a frame's gap starts over, still in motion.
    for (std::uint64_t again = frame + 1; again < frame + 2 * TextureCache::kRestFrames; again += 2) {
        cache.Evict(again, 600);
        ASSERT_NE(cache.FindOrStandIn("panel 190", "panel", {190, 188}, again), nullptr) << "frame " << again;
    }
    // Entries without a family stand in for nothing.
    cache.Insert("plain", 4, {110, 110}, frame);
    EXPECT_EQ(cache.FindOrStandIn("plain 111", "", {111, 111}, frame), nullptr);
}

} // namespace
} // namespace engine
