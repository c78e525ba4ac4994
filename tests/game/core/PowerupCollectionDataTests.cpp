/*
 * Tracks powerups collected from bundles as two parallel lists, ids and counts, next to running
 * totals. The tests add to the record, compare its stored JSON text, and read it back. Both lists
 * must keep the same length, because an id finds its count by position.
 */
#include "game/core/PowerupCollectionData.h"
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"
#include "game/core/JsonRecordWriter.h"
#include "tests/game/core/ReadJsonRecord.h"

namespace PTQ {
namespace {

TEST(PowerupCollectionDataTest, SameItemTwiceSumsIntoOneEntryAndRaisesTheHintTotal) {
    PowerupCollectionData powerups;
    engine::LogCapture log;
    powerups.AddHintFromBundle("bundle_small", 3);
    powerups.AddHintFromBundle("bundle_small", 5);
    powerups.AddHintFromBundle("Bundle_Small", 1);
    // Ids are compared with case, so "Bundle_Small" gets an entry of its own, while the two equal
    // ids share one with 3 + 5 = 8.
    ASSERT_EQ(powerups.hintCollectedFromBundle.Count(), 2);
    EXPECT_EQ(powerups.hintCollectedFromBundle.counts[0], 8);
    // The total rises with each hint added from a bundle: 3 + 5 + 1 = 9.
    EXPECT_EQ(powerups.hintCollectedFromDailyReward, 9);
    EXPECT_TRUE(log.Contains("bundle_small:HINT:3::0"));
    EXPECT_TRUE(log.Contains("bundle_small:HINT:3::1"));

    powerups.AddBullseyeFromBundle("bundle_small", 2);
    powerups.AddFireworksFromBundle("bundle_small", 2);
    EXPECT_EQ(powerups.bullseyeCollectedFromBundle.Count(), 0);
    EXPECT_EQ(powerups.fireworksCollectedFromBundle.Count(), 0);
}

TEST(PowerupCollectionDataTest, StoredFormInDeclarationOrderRoundTrips) {
    PowerupCollectionData powerups;
    powerups.AddHintFromBundle("bundle_big", 4);
    powerups.bullseyeRewardedGameplay = 2;
    // The ordered JSON type keeps keys in the order they are inserted, which the text comparison
    // relies on; the plain type would sort them.
    nlohmann::ordered_json json = powerups;
    EXPECT_EQ(JsonRecordWriter::ConvertToJsonString(json),
              "{\"hintCollectedFromBundle\":{\"ids\":[\"bundle_big\"],\"counts\":[4]},"
              "\"hintCollectedFromDailyReward\":4,"
              "\"bullseyeCollectedFromBundle\":{\"ids\":[],\"counts\":[]},"
              "\"bullseyeCollectedFromDailyReward\":0,\"bullseyeRewardedGameplay\":2,"
              "\"fireworksCollectedFromBundle\":{\"ids\":[],\"counts\":[]},"
              "\"fireworksCollectedFromDailyReward\":0,\"fireworksRewardedGameplay\":0}");
    EXPECT_EQ(ReadJsonRecord<PowerupCollectionData>(json.dump()), powerups);
}

TEST(PowerupCollectionDataTest, UnevenStoredListsAreCutSoCountsNeverRunOut) {
    // "b" has no count, so the longer list is cut to one entry. Adding "b" afterwards therefore
    // appends a new entry, giving counts of 1 and 2.
    auto read = ReadJsonRecord<PowerupCollectionData>(R"({"hintCollectedFromBundle": {"ids": ["a", "b"], "counts": [1]}})");
    EXPECT_EQ(read.hintCollectedFromBundle.Count(), 1);
    read.AddHintFromBundle("b", 2);
    EXPECT_EQ(read.hintCollectedFromBundle.counts, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace PTQ
