/*
 * Checks that the coin tallies keep their key order when written and come back equal when read,
 * and that unusable cloud values turn into zero.
 */
#include "game/core/CoinsData.h"
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>
#include "game/core/JsonRecordWriter.h"

namespace PTQ {
namespace {

TEST(CoinsDataTest, DictionaryKeepsDeclarationOrderAndRoundTrips) {
    CoinsData coins;
    // The fourteen tallies get 500 to 513, so a value read into the wrong field breaks the round
    // trip.
    int value = 500;
    for (int* tally : {&coins.bundlePack, &coins.coinsPack, &coins.rewardedAd, &coins.bonusGift,
                       &coins.scratchCard2X, &coins.scratchCard, &coins.dailyReward, &coins.levelReward,
                       &coins.extraWords, &coins.coinsSpentHint, &coins.coinsSpentBullseye,
                       &coins.coinsSpentFireworks, &coins.mysteryGift, &coins.regularMultiplierGift}) {
        *tally = value++;
    }
    const nlohmann::ordered_json dictionary = coins.ToDictionary();
    EXPECT_EQ(dictionary.begin().key(), "bundlePack");
    EXPECT_EQ(dictionary.begin().value(), 500);
    EXPECT_TRUE(JsonRecordWriter::ConvertToJsonString(dictionary).starts_with(
        "{\"bundlePack\":500,\"coinsPack\":501,\"rewardedAd\":502,"));
    // Plain nlohmann::json sorts its keys, so reading back can't rely on the order written.
    EXPECT_EQ(CoinsData(nlohmann::json::parse(dictionary.dump())), coins);
}

TEST(CoinsDataTest, CloudFormReadsZeroForMissingOrNonIntegerValues) {
    // Stricter than ChallengeDBData: the string "40" reads as 0 here, not 40. 9999999999 is beyond
    // a 32-bit int and also gives 0 instead of a wrapped number.
    const CoinsData coins(nlohmann::json::parse(
        R"({"bundlePack": 3, "levelReward": "40", "extraWords": 2.5, "coinsPack": 9999999999})"));
    EXPECT_EQ(coins.bundlePack, 3);
    EXPECT_EQ(coins.levelReward, 0);
    EXPECT_EQ(coins.extraWords, 0);
    EXPECT_EQ(coins.coinsPack, 0);
    EXPECT_EQ(coins.mysteryGift, 0);
    EXPECT_EQ(CoinsData(nlohmann::json::parse("[1]")), CoinsData{});
}

} // namespace
} // namespace PTQ
