/*
 * Draws many rewards from a seeded generator and checks that both ends of the range are included,
 * even when the bounds are given in reverse.
 */
#include "game/core/ScratchCardRewards.h"
#include <algorithm>
#include <gtest/gtest.h>
#include "engine/core/Random.h"

namespace PTQ {
namespace {

TEST(ScratchCardRewardsTest, ScratchRewardDrawsWithinItsRangeEitherWayRound) {
    engine::Random::Seed(7);
    for (const auto& [low, high] : {std::pair{10, 20}, std::pair{20, 10}, std::pair{15, 15}}) {
        ScratchCardRewards range{low, high};
        bool sawLow = false;
        bool sawHigh = false;
        for (int draw = 0; draw < 500; ++draw) {
            const int reward = range.DrawReward();
            ASSERT_GE(reward, std::min(low, high));
            ASSERT_LE(reward, std::max(low, high));
            // With 10 and 20 there are eleven possible rewards, so 500 draws should meet both
            // ends; with 15 and 15 the first draw sets both flags.
            sawLow |= reward == std::min(low, high);
            sawHigh |= reward == std::max(low, high);
        }
        EXPECT_TRUE(sawLow && sawHigh) << low << ".." << high;
    }
}

} // namespace
} // namespace PTQ
