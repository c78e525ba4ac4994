/*
 * Holds back a test's ad service until it has been both asked for and started.
 */
#include "tests/game/monetization/PlannedAdService.h"
#include <gtest/gtest.h>

namespace PTQ {

void PlannedAdService::Use(platform::AdsBehaviour::Rewarded rewarded) {
    if (!behaviour) {
        behaviour.emplace();
        behaviour->latencySeconds = 0.5;
    }
    behaviour->rewarded = rewarded;
    LoadFirstAd();
}

void PlannedAdService::Start(engine::TestApp& app, const nlohmann::json& remote, bool keepScene) {
    if (behaviour) {
        AdServiceWorld::Options options;
        options.behaviour = *behaviour;
        options.remote = remote;
        options.keepScene = keepScene;
        world.emplace(app, std::move(options));
    }
}

void PlannedAdService::LoadFirstAd() {
    if (world) {
        // The world exists only if behaviour does, since Start checks it and nothing clears it, so
        // this dereference needs no check of its own.
        EXPECT_TRUE(world->UseRewarded(behaviour->rewarded)) << "a rewarded ad loads";
    }
}

} // namespace PTQ
