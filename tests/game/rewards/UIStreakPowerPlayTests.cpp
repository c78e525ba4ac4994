/*
 * Checks when the points widget shows its power play badge. Each case configures a challenge on
 * level 1, plays that level to trigger it, then starts the challenge level. Points are sent
 * through the game events before and after that start, so the same widget is seen in both modes.
 */
#include <string>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Theme.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/LevelCompletePayload.h"
#include "game/rewards/UIStreak.h"
#include "tests/TestDataDir.h"
#include "tests/game/gameplay/LevelFlowFixture.h"

namespace PTQ {
namespace {

// The chosen flag goes to StartChallengeLevel; with false even the exp kind shows no badge.
struct PowerPlayBadgeCase {
    const char* powerPlay;
    bool chosen;
    bool badge;
};

// The points widget badges every power play that doubles the points: all but the coins kind.
class UIStreakPowerPlayTest : public LevelFlowFixture, public ::testing::WithParamInterface<PowerPlayBadgeCase> {};

TEST_P(UIStreakPowerPlayTest, TheBadgeShowsWhileAChallengeDoublesThePoints) {
    const PowerPlayBadgeCase& c = GetParam();
    if (auto theme = engine::Theme::Load(DataDir() / "config/theme.json")) {
        engine::Theme::SetActive(std::move(*theme));
    }
    Build({{"challenge_level_experiment", true},
           {"challenge_trigger_levels",
            {{"levels", {{{"challengeID", "ch"}, {"powerPlay", c.powerPlay}, {"levelNumber", 1}}}}, {"levelTime", 60}}}},
          {"main", "game", "level_complete"});
    UIStreak& streak = *UIStreak::MakeTemplate().Instantiate().GetComponent<UIStreak>();
    Run(0.1);
    controller->StartLevel(1);
    FindEveryWord();
    Run(3);
    // The challenge has to be triggered by the finished level, or starting it below would prove
    // nothing.
    ASSERT_TRUE(controller->LastLevelCompletePayload()->isChallengeLevelTriggered);
    GameEvents::DoChangeStreak(0, 2, {}, {});
    EXPECT_FALSE(streak.powerplayPanel->ActiveSelf()) << "not in a regular level";

    // From here the same kind of streak event must show the badge, provided the case expects one.
    controller->StartChallengeLevel(c.chosen);
    Run(0.1);
    GameEvents::DoChangeStreak(2, 4, {}, {});
    EXPECT_EQ(streak.powerplayPanel->ActiveSelf(), c.badge);
    // The flag is static and would otherwise carry challenge mode into the next test.
    GameConstants::isChallengeModeActive = false;
}

INSTANTIATE_TEST_SUITE_P(Kinds, UIStreakPowerPlayTest,
                         ::testing::Values(PowerPlayBadgeCase{"exp", true, true}, PowerPlayBadgeCase{"coins", true, false},
                                           PowerPlayBadgeCase{"double", true, true},
                                           PowerPlayBadgeCase{"exp", false, false}));

} // namespace
} // namespace PTQ
