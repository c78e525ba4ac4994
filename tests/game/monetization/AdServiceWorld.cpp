/*
 * Builds the surroundings an ad service needs in a test and takes them down again. The constructor
 * sets the network, timers, remote values, ad client and consent before it makes the service, then
 * loads a scene and runs frames until the client has started. The wait helpers drive the same app
 * frame by frame, and WaitForAdEnd relies on a counter fed by the service's analytics.
 */
#include "tests/game/monetization/AdServiceWorld.h"
#include <fstream>
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/NetworkReachability.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/core/TimerHandler.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "tests/TestDataDir.h"

namespace PTQ {

AdServiceWorld::AdServiceWorld(engine::TestApp& app, Options options) : app(app), behaviour(options.behaviour) {
    engine::NetworkReachability::Force(true);
    // A host the test has already made is used as it is.
    if (TimerHandler::Instance() == nullptr) {
        engine::GameObject::Create("TimerHandler").AddComponent<TimerHandler>();
    }
    if (RemoteConfigInitialize::Instance() == nullptr) {
        UseRemote(options.remote);
    }
    client = std::make_unique<platform::LocalAdClient>(options.behaviour);
    // Must be in place before the service is made, since the service reaches the client through
    // this global.
    platform::AdClient::Use(client.get());
    if (options.consent) {
        Preferences::SetHasAdConsentGiven(true);
        Preferences::SetShouldShowPersonalizedAd(true);
    }
    ads = &engine::GameObject::Create("AdMediationHandler")
               .AddComponent<AdMediationHandler>(AdsConfig::Load(DataDir() / "config/ads.json"));
    GameEvents::OnLogAnalyticsDictEvent.Add(this, &AdServiceWorld::OnAnalytics);
    if (options.keepScene) {
        for (engine::GameObject* root : engine::SceneManager::ActiveScene().RootObjects()) {
            engine::SceneManager::DontDestroyOnLoad(*root);
        }
    }
    engine::SceneManager::Register("Game", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Game");
    app.RunFrames(2);
    if (options.consent) {
        // The result is not checked: a client that fails or stays silent uses up the time, and the
        // world is still built.
        app.RunUntil([this] { return ads->IsAdMediationInitialized(); }, options.behaviour.latencySeconds + 5.0);
    }
}

// The service goes with the world, so a test may make another one after it.
AdServiceWorld::~AdServiceWorld() {
    // The service is destroyed, and a frame run, while the client it uses still exists.
    engine::GameObject::Destroy(ads->gameObject());
    app.RunFrames(1);
    platform::AdClient::Use(nullptr);
    engine::NetworkReachability::Force(std::nullopt);
}

// Both formats' endings: a close, or a failure to show.
void AdServiceWorld::OnAnalytics(const std::string& name, const GameEvents::TextParameters&) {
    if (name == "closed_ad_info" || name == "show_failed_ad_info") {
        ++adEndings;
    }
}

void AdServiceWorld::UseRemote(const nlohmann::json& remote) {
    std::ifstream shipped(DataDir() / "config/remote_defaults.json");
    nlohmann::json defaults = nlohmann::json::parse(shipped);
    // Replaces the given keys and keeps the other shipped ones.
    defaults.update(remote);
    const std::filesystem::path file = folder / "remote_defaults.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // component reads it.
    std::ofstream(file) << defaults.dump();
    engine::GameObject& object = engine::GameObject::Create("RemoteConfig");
    object.AddComponent<RemoteConfigInitialize>(file);
}

bool AdServiceWorld::WaitForRewardedAd(double timeoutSeconds) {
    ads->LoadRewardAd();
    return app.RunUntil([this] { return ads->IsRewardedAdReady(); }, timeoutSeconds);
}

bool AdServiceWorld::UseRewarded(platform::AdsBehaviour::Rewarded rewarded) {
    behaviour.rewarded = rewarded;
    client->SetBehaviour(behaviour);
    using Rewarded = platform::AdsBehaviour::Rewarded;
    return rewarded == Rewarded::Fail || rewarded == Rewarded::Silent || WaitForRewardedAd();
}

bool AdServiceWorld::WaitForAdEnd(double timeoutSeconds) {
    // Compares with the count at the call, so earlier endings do not satisfy the wait.
    const int before = adEndings;
    return app.RunUntil([this, before] { return adEndings > before; }, timeoutSeconds);
}

// The old table goes first: a second one would remove itself.
void AdServiceWorld::RefreshRemote(const nlohmann::json& remote) {
    if (RemoteConfigInitialize* current = RemoteConfigInitialize::Instance()) {
        engine::GameObject::Destroy(current->gameObject());
        app.RunFrames(1);
    }
    UseRemote(remote);
    app.RunFrames(1);
    GameEvents::RemoteDataFetched();
}

} // namespace PTQ
