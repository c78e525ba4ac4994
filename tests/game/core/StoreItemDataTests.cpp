/*
 * Covers two calculations on a store item: the struck-through price shown beside an offer, and the
 * list of goods a purchase grants.
 */
#include "game/core/StoreItemData.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace PTQ {
namespace {

TEST(StoreItemDataTest, StruckPriceUndoesTheDiscount) {
    struct Case {
        float offerPercentage;
        float price;
        float struck;
    };
    // The struck price is price / (1 - percentage / 100): 4.00 at 20% gives 4.00 / 0.8 = 5.00.
    // Percentages of 0 or less, or of 100 or more, give 0; at 100 the divisor would be zero.
    for (const Case c : {Case{20, 4.00f, 5.00f}, Case{50, 1.99f, 3.98f}, Case{0, 4.00f, 0}, Case{-10, 4.00f, 0},
                         Case{100, 4.00f, 0}, Case{150, 4.00f, 0}}) {
        StoreItemData item;
        item.offerPercentage = c.offerPercentage;
        EXPECT_FLOAT_EQ(item.GetStrikedPrice(c.price), c.struck) << c.offerPercentage;
    }
}

TEST(StoreItemDataTest, PurchaseDataListsPowerupsThenCoins) {
    StoreItemData item;
    item.coins = 100;
    item.powerups = {{"hint", 2}, {"fireworks", 1}};
    const auto data = item.GeneratePurchaseData();
    ASSERT_EQ(data.size(), 1u);
    ASSERT_EQ(data[0].Size(), 3u);
    EXPECT_EQ(data[0].EntryAt(0), (std::pair<std::string, int>{"hint", 2}));
    EXPECT_EQ(data[0].EntryAt(2), (std::pair<std::string, int>{"coin", 100}));
    item.coins = 0;
    EXPECT_FALSE(item.GeneratePurchaseData()[0].Contains("coin"));
}

} // namespace
} // namespace PTQ
