/*
 * Checks how the daily-reward settings are read from JSON text and from a file. Parse gives either
 * a whole settings object or nothing with a line in the log, while Load falls back to the defaults
 * when the file is missing. A table of short texts covers accepting and refusing, and two single
 * tests look at the values that come out.
 */
#include "game/rewards/DailyRewardSettings.h"
#include <filesystem>
#include <ostream>
#include <string>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"

namespace PTQ {
namespace {

struct SettingsCase {
    const char* name;
    const char* text;
    bool read;
};

// GoogleTest finds this overload by its name and prints the row's name in place of its raw bytes.
void PrintTo(const SettingsCase& row, std::ostream* out) { *out << row.name; }

class DailyRewardSettingsRead : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(DailyRewardSettingsRead, TakesAWholeGoodFileAndRefusesABadOneWithItsReason) {
    const SettingsCase& row = GetParam();
    engine::LogCapture log;
    const std::optional<DailyRewardSettings> settings = DailyRewardSettings::Parse(row.text, "test.json");
    EXPECT_EQ(settings.has_value(), row.read);
    // Checked in both directions: a refused text must log the line, and an accepted one must not.
    EXPECT_EQ(log.Contains("[DailyReward] test.json is not a daily-reward description"), !row.read);
}

// Only the empty object is accepted, since members may be left out. The last row is refused
// because both of its layouts hold one point; a layout is told apart by how many points it has.
INSTANTIATE_TEST_SUITE_P(
    Files, DailyRewardSettingsRead,
    ::testing::Values(
        SettingsCase{"Empty", "{}", true},
        SettingsCase{"NotJson", "{ rewardMinCheckCount: 1", false},
        SettingsCase{"NotAnObject", "[1, 2]", false},
        SettingsCase{"CountAsText", R"({"rewardMinCheckCount": "2"})", false},
        SettingsCase{"NegativeCount", R"({"rewardMinCheckCount": -1})", false},
        SettingsCase{"IconWithoutGlyph", R"({"icons": [{"id": "hint"}]})", false},
        SettingsCase{"LookWithoutBackground", R"({"looks": {"Active": {"background": "", "text": "text"}}})", false},
        SettingsCase{"ItemsAlphaAboveOne", R"({"looks": {"Claimed": {"itemsAlpha": 1.5}}})", false},
        SettingsCase{"PointOfOneNumber", R"({"itemPositions": [[[0]]]})", false},
        SettingsCase{"TwoLayoutsOfOneSize", R"({"itemPositions": [[[0, 0]], [[5, 5]]]})", false}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

TEST(DailyRewardSettingsValues, ReadMembersReplaceTheDefaultsAndTheRestStay) {
    const std::optional<DailyRewardSettings> settings = DailyRewardSettings::Parse(
        R"({"rewardMinCheckCount": 2,
            "icons": [{"id": "hint", "icon": "H"}],
            "looks": {"Claimed": {"background": "panel", "text": "textMuted", "itemsAlpha": 0.5, "glow": false}},
            "itemPositions": [[[1, 2], [3, 4]]]})",
        "test.json");
    ASSERT_TRUE(settings.has_value());
    const DailyRewardSettings defaults;
    EXPECT_EQ(settings->rewardMinCheckCount, 2);
    ASSERT_EQ(settings->icons.data.size(), 1u);
    EXPECT_EQ(settings->icons.data[0].icon, "H");
    // Replacing the icon list leaves the default icon beside it untouched, so the merge works
    // inside icons too.
    EXPECT_EQ(settings->icons.defaultIcon, defaults.icons.defaultIcon);
    EXPECT_FLOAT_EQ(settings->LookOf(DailyRewardClaimState::Claimed).itemsAlpha, 0.5f);
    EXPECT_EQ(settings->LookOf(DailyRewardClaimState::Active).background, defaults.active.background);
    ASSERT_EQ(settings->itemPositions.size(), 1u);
    // The text holds one layout of two points, so index 0 is the layout and index 1 its second
    // point, 3 and 4.
    EXPECT_EQ(settings->itemPositions[0][1], (engine::Vec2{3.0f, 4.0f}));
}

TEST(DailyRewardSettingsValues, AMissingFileGivesTheDefaultsAndSaysSo) {
    engine::LogCapture log;
    // Load returns plain settings, not an optional, so the log line is what tells a missing file
    // from a good one.
    const DailyRewardSettings settings = DailyRewardSettings::Load("/nonexistent/daily_reward.json");
    EXPECT_EQ(settings.rewardMinCheckCount, 0);
    EXPECT_EQ(settings.icons.data.size(), 3u);
    EXPECT_TRUE(log.Contains("the daily-reward popup takes its defaults"));
}

} // namespace
} // namespace PTQ
