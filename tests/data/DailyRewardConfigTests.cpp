// Checks the shipped daily-reward tunables and looks against the shipped theme.
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"
#include "engine/ui/Theme.h"
#include "game/rewards/DailyRewardSettings.h"
#include "tests/TestDataDir.h"

namespace PTQ {
namespace {

TEST(DailyRewardConfigTest, TheShippedFileReadsWholeAndNamesOnlyWhatTheThemeHas) {
    // Opened before both loads, so that complaints from either file reach the empty-log check
    // below.
    engine::LogCapture log;
    const DailyRewardSettings settings = DailyRewardSettings::Load(DataDir() / "config/daily_reward.json");
    const std::optional<engine::Theme> theme = engine::Theme::Load(DataDir() / "config/theme.json");
    ASSERT_TRUE(theme.has_value());
    for (const DailyRewardClaimState state : {DailyRewardClaimState::Active, DailyRewardClaimState::Locked,
                                              DailyRewardClaimState::Claimed, DailyRewardClaimState::Claiming}) {
        // The results are dropped on purpose: the lookups are made for what they log, and a name
        // the theme lacks should show up in the check after the loop.
        theme->GradientOf(settings.LookOf(state).background);
        theme->Palette(settings.LookOf(state).text);
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    EXPECT_EQ(settings.rewardMinCheckCount, 0);
    for (const char* powerup : {"hint", "bullseye", "fireworks"}) {
        const SpriteData* icon = settings.icons.GetSpriteData(powerup);
        // An assert rather than an expect, because the next line reads through the pointer.
        ASSERT_NE(icon, nullptr) << powerup;
        EXPECT_FALSE(icon->icon.empty());
    }
    // The shipped days grant one, two or three items; each count has its places.
    for (std::size_t count = 1; count <= 3; ++count) {
        // Exactly one set for each size: no set of two places, or two such sets, would both fail
        // for count 2.
        EXPECT_EQ(std::ranges::count_if(settings.itemPositions, [count](const auto& set) { return set.size() == count; }), 1)
            << count;
    }
}

} // namespace
} // namespace PTQ
