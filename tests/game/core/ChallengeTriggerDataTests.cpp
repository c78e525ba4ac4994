/*
 * Reads challenge trigger records from JSON text and checks what a level lookup and the power play
 * questions answer. The cases center on incomplete or odd input: absent fields, an empty level
 * list, two entries for one level and unknown power play kinds.
 */
#include "game/core/ChallengeTriggerData.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "tests/game/core/ReadJsonRecord.h"

namespace PTQ {
namespace {

TEST(ChallengeTriggerDataTest, AbsentFieldsKeepTheirDefaults) {
    const auto data = ReadJsonRecord<ChallengeTriggerData>(R"({"levelTime": 90, "levels": [{"levelNumber": 4}]})");
    EXPECT_EQ(data.levelTime, 90);
    EXPECT_EQ(data.extraTime, 0);
    EXPECT_EQ(data.maxContinue, 0);
    EXPECT_TRUE(data.multiplierButton);
    EXPECT_EQ(data.rewardMultiplier, 2);
    ASSERT_EQ(data.levels.size(), 1u);
    EXPECT_EQ(data.levels[0].levelNumber, 4);
    EXPECT_EQ(data.levels[0].challengeID, "");
    EXPECT_TRUE(data.levels[0].HasPowerPlay()) << "a missing kind still offers a power play";

    const auto empty = ReadJsonRecord<ChallengeTriggerData>("{}");
    EXPECT_TRUE(empty.levels.empty());
    // With no entries the lookup gives no value, which a caller must tell apart from index 0.
    EXPECT_FALSE(empty.IndexOf(0).has_value());
}

TEST(ChallengeTriggerDataTest, TheFirstEntryOfALevelIsTheOneItOffers) {
    const auto data = ReadJsonRecord<ChallengeTriggerData>(R"({"levels": [
        {"challengeID": "a", "levelNumber": 4}, {"challengeID": "b", "levelNumber": 9},
        {"challengeID": "c", "levelNumber": 4}]})");
    // Level 4 stands at indexes 0 and 2, and the earlier entry wins.
    EXPECT_EQ(data.IndexOf(4), 0u);
    EXPECT_EQ(data.IndexOf(9), 1u);
    EXPECT_FALSE(data.IndexOf(5).has_value());
}

TEST(ChallengeTriggerDataTest, ThePowerPlayKinds) {
    // Only the exact text "none" turns the power play off. "Coins" with a capital, the number 1
    // and an absent kind still count as a power play, yet as neither coins nor exp, so callers
    // can't take "not coins" to mean exp.
    const struct {
        const char* entry;
        bool has;
        bool coins;
        bool exp;
    } cases[] = {
        {R"({"powerPlay": "none"})", false, false, false},
        {R"({"powerPlay": "coins"})", true, true, false},
        {R"({"powerPlay": "exp"})", true, false, true},
        {R"({"powerPlay": "Coins"})", true, false, false},
        {R"({"powerPlay": 1})", true, false, false},
        {R"({})", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const auto level = ReadJsonRecord<ChallengeLevel>(c.entry);
        EXPECT_EQ(level.HasPowerPlay(), c.has);
        EXPECT_EQ(level.IsCoinPowerPlay(), c.coins);
        EXPECT_EQ(level.IsExpPowerPlay(), c.exp);
    }
}

} // namespace
} // namespace PTQ
