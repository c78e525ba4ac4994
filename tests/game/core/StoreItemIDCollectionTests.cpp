/*
 * Looks up store records by item id and by purchase id, including a duplicate item id and ids that
 * find nothing.
 */
#include "game/core/StoreItemIDCollection.h"
#include <algorithm>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"
#include "tests/game/core/ReadJsonRecord.h"

namespace PTQ {
namespace {

TEST(StoreItemIDCollectionTest, StoreItemIdLookupsTakeTheFirstMatch) {
    const auto ids = ReadJsonRecord<StoreItemIDCollection>(R"({"itemsList": [
        {"storeItemName": "Small", "itemID": "coins_small", "androidIAPID": "com.game.coins_small"},
        {"storeItemName": "Later", "itemID": "coins_small", "androidIAPID": "com.game.other"},
        {"itemID": "unsold", "androidIAPID": ""}]})");
    EXPECT_TRUE(ids.IsIAPAdded("coins_small"));
    // Having a record is not enough to count as added: this id is listed, yet gets the same answer
    // as one that is not.
    EXPECT_FALSE(ids.IsIAPAdded("unsold"));
    EXPECT_FALSE(ids.IsIAPAdded("nothing"));
    EXPECT_EQ(ids.GetIAPIDFromItemID("coins_small"), "com.game.coins_small");
    // Two records share the item id coins_small. Going from item id to purchase id stops at the
    // first, but this purchase id belongs to the second and still leads back to the shared item
    // id.
    EXPECT_EQ(ids.GetItemIDFromIAPID("com.game.other"), "coins_small");
    EXPECT_EQ(ids.GetItemNameFromIAPID("com.game.coins_small"), "Small");
    engine::LogCapture log;
    EXPECT_EQ(ids.GetIAPIDFromItemID("nothing"), "");
    EXPECT_TRUE(log.Contains("no store item with item id \"nothing\""));
}

} // namespace
} // namespace PTQ
