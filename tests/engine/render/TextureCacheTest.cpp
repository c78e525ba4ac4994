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

} // namespace
} // namespace engine
