/*
 * Checks which sprite is picked for an amount of coins, with overlapping, incomplete and missing
 * ranges.
 */
#include "game/core/CoinIconsData.h"
#include <gtest/gtest.h>
#include "tests/game/core/ReadJsonRecord.h"

namespace PTQ {
namespace {

TEST(CoinIconsDataTest, PicksTheFirstSetHoldingTheAmountElseTheFirstSet) {
    // The second and third ranges overlap from 1000 to 1999, so 1500 fits both and gets
    // coins_pile, listed earlier. 9999 and -5 fit no range and fall back to coins_few.
    const auto icons = ReadJsonRecord<CoinIconsData>(R"({"coinIcons": [
        {"coinsRange": [0, 499], "coinSprite": "coins_few"},
        {"coinsRange": [500, 1999], "coinSprite": "coins_pile"},
        {"coinsRange": [1000, 5000], "coinSprite": "coins_chest"},
        {"coinsRange": [7], "coinSprite": "broken"}]})");
    struct Case {
        int amount;
        const char* sprite;
    };
    for (const Case c : {Case{0, "coins_few"}, Case{499, "coins_few"}, Case{500, "coins_pile"},
                         Case{1500, "coins_pile"}, Case{3000, "coins_chest"}, Case{9999, "coins_few"},
                         Case{-5, "coins_few"}, Case{7, "coins_few"}}) {
        EXPECT_EQ(icons.GetCoinIcon(c.amount), c.sprite) << c.amount;
    }
    // Without a set to fall back on, the sprite name is empty.
    EXPECT_EQ(CoinIconsData{}.GetCoinIcon(10), "");
}

} // namespace
} // namespace PTQ
