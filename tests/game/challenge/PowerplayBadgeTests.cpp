/*
 * Checks which widget carries the power play badge, by starting a challenge per case and reading
 * both badge panels. The table varies the kind and whether the player chose it; an unchosen one
 * must badge neither.
 */
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "game/challenge/UIChallengeCoins.h"
#include "game/core/GameEvents.h"
#include "game/rewards/UIStreak.h"
#include "tests/game/challenge/ChallengePageFixture.h"

namespace PTQ {
namespace {

struct BadgeCase {
    const char* powerPlay;
    bool chosen;
    bool coinsBadge;
    bool pointsBadge;
};

// The coins power play badges the challenge coins, every other kind the points widget.
class PowerplayBadgeTest : public ChallengePageFixture, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(PowerplayBadgeTest, TheChosenPowerPlayIsBadgedWhereItDoubles) {
    const BadgeCase& c = GetParam();
    // Names only the power play; the clock, continue and explanation settings keep the struct's
    // defaults.
    StartChallenge({.powerPlay = c.powerPlay}, c.chosen);
    ASSERT_TRUE(CoinsPanelShown());
    EXPECT_EQ(coinsPanel->powerplayPanel->ActiveSelf(), c.coinsBadge);

    // The points badge is read after a streak change from 0 to 5, the coins badge as soon as the
    // challenge runs.
    GameEvents::DoChangeStreak(0, 5, nullptr, {});
    EXPECT_EQ(streak->powerplayPanel->ActiveSelf(), c.pointsBadge);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PowerplayBadgeTest,
                         ::testing::Values(BadgeCase{"coins", true, true, false}, BadgeCase{"exp", true, false, true},
                                           BadgeCase{"spin", true, false, true}, BadgeCase{"coins", false, false, false},
                                           BadgeCase{"exp", false, false, false}));

} // namespace
} // namespace PTQ
