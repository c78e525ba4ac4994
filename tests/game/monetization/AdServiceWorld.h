#pragma once
#include <memory>
#include <string>
#include <nlohmann/json.hpp>
#include "engine/core/Lifetime.h"
#include "engine/core/TestApp.h"
#include "game/core/GameEvents.h"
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
// With keepScene it may come after a test's own build instead: what the scene holds is kept
// through the load, and the remote table already made is used as it is. Made before the
// gameplay controller, it hears the progress from it as the game's does.
class AdServiceWorld {
public:
    struct Options {
        platform::AdsBehaviour behaviour;
        // Remote values over the shipped defaults, e.g. {"rewarded_timer": 600}.
        nlohmann::json remote = nlohmann::json::object();
        // Without it the consent stays missing and nothing is started.
        bool consent = true;
        // The scene's objects move to the scene kept across loads, as the splash's services
        // are, so the load takes nothing away; remote applies only when no table was made.
        bool keepScene = false;
    };

    explicit AdServiceWorld(engine::TestApp& app) : AdServiceWorld(app, Options{}) {}
    AdServiceWorld(engine::TestApp& app, Options options);
    // Removes the service (one frame runs).
    ~AdServiceWorld();
    AdServiceWorld(const AdServiceWorld&) = delete;
    AdServiceWorld& operator=(const AdServiceWorld&) = delete;

    AdMediationHandler& Ads() { return *ads; }
    platform::LocalAdClient& Client() { return *client; }
    // What the world's own hub handlers live by.
    engine::LifetimeToken Token() const { return life.Token(); }

    // Asks for a rewarded ad when none is loading or ready and runs frames until one is ready;
    // false when none came within the time.
    bool WaitForRewardedAd(double timeoutSeconds = 5.0);
    // Rewarded ads end as told from now on, and one is loaded when such ads fill (all but Fail
    // and Silent); false when one should have loaded and did not.
    bool UseRewarded(platform::AdsBehaviour::Rewarded rewarded);
    // Runs frames until the next full-screen ad the service shows has ended, closed or failed
    // to show, past the ad-wait buffer; false when none ended within the time.
    bool WaitForAdEnd(double timeoutSeconds = 5.0);
    // New remote values over the shipped defaults, as a fetch would bring, with RemoteDataFetched.
    void RefreshRemote(const nlohmann::json& remote);

private:
    void UseRemote(const nlohmann::json& remote);
    void OnAnalytics(const std::string& name, const GameEvents::TextParameters& parameters);

    engine::TestApp& app;
    engine::test::TempFolder folder;
    platform::AdsBehaviour behaviour;
    std::unique_ptr<platform::LocalAdClient> client;
    AdMediationHandler* ads = nullptr;
    int adEndings = 0;
    engine::Lifetime life;
};

} // namespace PTQ
