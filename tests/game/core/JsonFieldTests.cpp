/*
 * Checks the rules for reading record members from JSON, through several records that share them.
 * An absent member keeps the default of its record, a mistyped one is logged and keeps it too, and
 * neither stops the members around it from being read.
 */
#include "game/core/JsonField.h"
#include <algorithm>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"
#include "game/core/GameplayRewardMultiplierData.h"
#include "game/core/LetterRevealFeature.h"
#include "game/core/NotificationData.h"
#include "game/core/StoreData.h"
#include "tests/game/core/ReadJsonRecord.h"

namespace PTQ {
namespace {

TEST(JsonFieldTest, AbsentMembersKeepTheRecordDefaults) {
    const auto feature = ReadJsonRecord<LetterRevealFeature>("{}");
    EXPECT_EQ(feature.unlockLevel, 1);
    EXPECT_EQ(feature.countPerLevel, 2);
    EXPECT_EQ(feature.incorrectWordNum, 3);
    EXPECT_FALSE(feature.challengeData.has_value()) << "no aid in challenges without their data";

    const auto multiplier = ReadJsonRecord<GameplayRewardMultiplierData>(R"({"multiplier": 3})");
    EXPECT_EQ(multiplier.multiplier, 3);
    EXPECT_TRUE(multiplier.multiplierButton);

    // Defaults also apply inside nested records: the tag gives just its id and still gets
    // shouldEnable true and incorrectWordNum 3. The presence of challengeData is what fills the
    // optional.
    const auto nested = ReadJsonRecord<LetterRevealFeature>(
        R"({"tagData": [{"tagID": "diff_tag_1"}], "challengeData": {"countPerLevel": 4}})");
    ASSERT_EQ(nested.tagData.size(), 1u);
    EXPECT_TRUE(nested.tagData[0].shouldEnable);
    EXPECT_EQ(nested.tagData[0].incorrectWordNum, 3);
    ASSERT_TRUE(nested.challengeData.has_value());
    EXPECT_EQ(nested.challengeData->countPerLevel, 4);
    EXPECT_TRUE(nested.challengeData->shouldEnable);
}

TEST(JsonFieldTest, MistypedMembersAreLoggedAndKeepTheirDefault) {
    engine::LogCapture log;
    // No value is coerced: "5" does not become 5, and 2.5 is not cut to 2 but leaves the default
    // 3. countPerLevel, between two bad members, is still read as 4.
    const auto feature = ReadJsonRecord<LetterRevealFeature>(
        R"({"unlockLevel": "5", "countPerLevel": 4, "incorrectWordNum": 2.5, "tagData": {"tagID": "x"},
            "challengeData": [1]})");
    EXPECT_EQ(feature.unlockLevel, 1);
    EXPECT_EQ(feature.countPerLevel, 4);
    EXPECT_EQ(feature.incorrectWordNum, 3);
    EXPECT_TRUE(feature.tagData.empty());
    EXPECT_TRUE(log.Contains("member \"unlockLevel\" holds string"));
    EXPECT_TRUE(log.Contains("member \"tagData\" holds object"));
    // Here the list has the right type and the faults lie inside it: one item with text for coins,
    // and one that is no object.
    EXPECT_NO_THROW(ReadJsonRecord<StoreData>(R"({"itemsList": [{"coins": "many"}, 3]})"));
}

TEST(JsonFieldTest, NotificationTextsNestPerLanguage) {
    const auto notifications = ReadJsonRecord<NotificationData>(R"({"timeOfDay": "19:30", "repeatTimes": 7,
        "content": [{"language": "english", "data": [{"title": "Come back", "body": "Words wait"}]}]})");
    ASSERT_EQ(notifications.content.size(), 1u);
    EXPECT_EQ(notifications.content[0].data.at(0).body, "Words wait");
    EXPECT_EQ(notifications.timeOfDay, "19:30");
}

} // namespace
} // namespace PTQ
