#pragma once
#include <optional>
#include <nlohmann/json.hpp>
#include "engine/core/TestApp.h"
#include "platform/ads/AdsBehaviour.h"
#include "tests/game/monetization/AdServiceWorld.h"

namespace PTQ {

// A fixture's ad service that a test asks for before the fixture builds its scene: once asked
// for (Use), Start makes it at the fixture's chosen moment; until then nothing is made, as for
// the tests that never meet an ad. Reads as the started world: `ads->WaitForAdEnd()`, `if (ads)`.
class PlannedAdService {
public:
    // How rewarded ads end from now on; once started, each one the service fills is loaded first.
    void Use(platform::AdsBehaviour::Rewarded rewarded);
    // Makes the service when one was asked for, with the planned behaviour; remote and keepScene
    // as the world's options say.
    void Start(engine::TestApp& app, const nlohmann::json& remote = nlohmann::json::object(), bool keepScene = false);
    // Loads the first rewarded ad of the planned kind, when there is a service.
    void LoadFirstAd();
    void reset() { world.reset(); }

    explicit operator bool() const { return world.has_value(); }
    AdServiceWorld* operator->() { return &*world; }

private:
    std::optional<platform::AdsBehaviour> behaviour;
    std::optional<AdServiceWorld> world;
};

} // namespace PTQ
