#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include "engine/core/TestApp.h"
#include "game/monetization/AdMediationHandler.h"
#include "platform/ads/LocalAdClient.h"
#include "tests/engine/storage/TempFolder.h"

namespace PTQ {

// A started ad service as the game has it once the player has consented: the local ad client of
// the given behaviour installed as the app's, the consent stored, the shipped remote defaults
// (with overrides), a timer host, and the service made, kept through a load of an empty "Game"
// scene (so its hub handlers are on) and run until its client has started. Make it after the
// app and the settings store and before anything the test puts in the scene: the load clears
// the scene of what was there. Objects made afterwards live in "Game".
class AdServiceWorld {
public:
    struct Options {
        platform::AdsBehaviour behaviour;
        // Remote values over the shipped defaults, e.g. {"rewarded_timer": 600}.
        nlohmann::json remote = nlohmann::json::object();
        // Without it the consent stays missing and nothing is started.
        bool consent = true;
    };

    explicit AdServiceWorld(engine::TestApp& app) : AdServiceWorld(app, Options{}) {}
    AdServiceWorld(engine::TestApp& app, Options options);
    // Removes the service (one frame runs).
    ~AdServiceWorld();
    AdServiceWorld(const AdServiceWorld&) = delete;
    AdServiceWorld& operator=(const AdServiceWorld&) = delete;

    AdMediationHandler& Ads() { return *ads; }
    platform::LocalAdClient& Client() { return *client; }

    // Asks for a rewarded ad when none is loading or ready and runs frames until one is ready;
    // false when none came within the time.
    bool WaitForRewardedAd(double timeoutSeconds = 5.0);
    // New remote values over the shipped defaults, as a fetch would bring, with RemoteDataFetched.
    void RefreshRemote(const nlohmann::json& remote);

private:
    void UseRemote(const nlohmann::json& remote);

    engine::TestApp& app;
    engine::test::TempFolder folder;
    std::unique_ptr<platform::LocalAdClient> client;
    AdMediationHandler* ads = nullptr;
};

} // namespace PTQ
