/*
 * Parses a small store catalogue, filters it for the insufficient-funds offers and writes one item
 * back to JSON.
 */
#include "game/core/StoreData.h"
#include <nlohmann/json.hpp>
#include <algorithm>
#include <gtest/gtest.h>
#include "tests/game/core/ReadJsonRecord.h"

namespace PTQ {
namespace {

TEST(StoreDataTest, StoreCatalogueReadsNestedItemsAndPicksTheInsufficientOnes) {
    const auto store = ReadJsonRecord<StoreData>(R"({"itemsList": [
        {"itemID": "coins_small", "coins": 200, "itemType": "coin", "isInsufficient": true, "productPrice": 0.99},
        {"itemID": "remove_ads", "itemType": "removeAds", "price": 9},
        {"itemID": "bundle", "coins": 500, "powerups": [{"id": "hint", "count": 3}], "isInsufficient": true}]})");
    ASSERT_EQ(store.itemsList.size(), 3u);
    EXPECT_FLOAT_EQ(store.itemsList[0].productPrice, 0.99f);
    // The JSON gives this item a price of 9, yet the field stays 0; the same member is also left
    // out when the item is written.
    EXPECT_EQ(store.itemsList[1].price, 0.0) << "the run-time price is not read from JSON";
    EXPECT_EQ(store.itemsList[2].powerups.at(0).count, 3);
    const auto offers = store.GetInsufficientItems();
    ASSERT_EQ(offers.size(), 2u);
    // The filter keeps catalogue order: items 0 and 2 are flagged, so the bundle becomes offer 1.
    EXPECT_EQ(offers[1].itemID, "bundle");
    nlohmann::ordered_json written = store.itemsList[1];
    EXPECT_FALSE(written.contains("price"));
}

} // namespace
} // namespace PTQ
