/*
 * Checks the JSON form of a record of seven on/off switches, where a switch turns on only for a
 * real boolean true.
 */
#include "game/core/InterstitialData.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/core/LogCapture.h"

namespace PTQ {
namespace {

TEST(InterstitialDataTest, MissingOrMistypedSwitchesStayOff) {
    // The text "true" and the number 1 are not converted: both switches stay off and are logged.
    // replayBack and challengeEndscreen are absent, and the unknown key is ignored.
    const auto json = nlohmann::json::parse(R"({
        "regularGameplayEndscreen": true, "regularGameplayBack": "true", "replayEndscreen": false,
        "challengeQuit": true, "chapterSelectScreen": 1, "unknown": true })");
    engine::LogCapture log;
    const auto data = json.get<InterstitialData>();
    EXPECT_TRUE(log.Contains("member \"regularGameplayBack\" holds string"));
    EXPECT_TRUE(log.Contains("member \"chapterSelectScreen\" holds number"));
    EXPECT_TRUE(data.regularGameplayEndscreen);
    EXPECT_FALSE(data.regularGameplayBack);
    EXPECT_FALSE(data.replayEndscreen);
    EXPECT_FALSE(data.replayBack);
    EXPECT_FALSE(data.challengeEndscreen);
    EXPECT_TRUE(data.challengeQuit);
    EXPECT_FALSE(data.chapterSelectScreen);
}

TEST(InterstitialDataTest, WritesEverySwitchAndReadsItBack) {
    InterstitialData data;
    data.replayBack = true;
    data.chapterSelectScreen = true;
    const nlohmann::json json = data;
    // Switches that are off are written too, so all seven appear although two are set.
    EXPECT_EQ(json.size(), 7u);
    const auto read = json.get<InterstitialData>();
    EXPECT_TRUE(read.replayBack);
    EXPECT_TRUE(read.chapterSelectScreen);
    EXPECT_FALSE(read.regularGameplayEndscreen);
}

TEST(InterstitialDataTest, TextThatIsNotAnObjectKeepsTheRecord) {
    InterstitialData data;
    data.challengeEndscreen = true;
    // The hook is called directly because get() would start from a fresh record and could not show
    // that an earlier value survives.
    from_json(nlohmann::json::array({true}), data);
    EXPECT_TRUE(data.challengeEndscreen);
}

} // namespace
} // namespace PTQ
