/*
 * Passes the game's attribution events to the platform's attribution client while the game scene
 * is loaded. Awake hooks the scene-loaded event, and each load then rebuilds the event handlers or
 * leaves them off. The client is started from two places, the initialized event and the game
 * scene's load, and the started flag lets one of them through. Answers to the client's requests
 * come back to OnRequestResponse, which reports the first open.
 */
#include "game/online/AppsFlyerHandler.h"
#include <optional>
#include "engine/core/GameObject.h"
#include "engine/core/KeepFirstCopy.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "platform/attribution/AttributionClient.h"

namespace PTQ {

namespace {

constexpr std::string_view kGameScene = "Game";
constexpr int kStatusOk = 200;

// Puts nothing between tag and line, so a line brings its own leading space.
std::string Tagged(std::string_view line) { return std::string(AppsFlyerHandler::LogTag) + std::string(line); }

} // namespace

void AppsFlyerHandler::Awake() {
    isDuplicate = !engine::KeepFirstCopy(instance, *this);
    if (isDuplicate) {
        return;
    }
    // The returned id is kept because OnDestroy needs it to take the listener off again.
    sceneLoadedListener =
        engine::SceneManager::AddSceneLoadedListener(Token(), [this](engine::Scene& scene) { OnSceneLoaded(scene); });
}

void AppsFlyerHandler::OnDisable() {
    GameEvents::OnAFEventLogged.Remove(this, &AppsFlyerHandler::OnAFEventLogged);
    GameEvents::OnAFEventLoggedNoParams.Remove(this, &AppsFlyerHandler::OnAFEventLoggedNoParams);
}

void AppsFlyerHandler::OnDestroy() {
    if (isDuplicate || instance != this) {
        return;
    }
    instance = nullptr;
    engine::SceneManager::RemoveSceneLoadedListener(sceneLoadedListener);
    RemoveHandlers();
}

// Events raised outside the game scene are not forwarded. The ad service starts the client
// during the splash, where nobody listens yet, so a player who consented in an earlier run gets
// the client started by the game scene's load instead.
void AppsFlyerHandler::OnSceneLoaded(engine::Scene& scene) {
    // Taken off on every load: leaving the game scene ends the forwarding, and loading it again
    // does not add the handlers twice.
    RemoveHandlers();
    if (scene.Name() != kGameScene) {
        return;
    }
    AddHandlers();
    // The initialized event may have been raised before the handlers above were added; the flag
    // stands in for it.
    if (GameConstants::IsAppsFlyerSDKInitialized) {
        InitializeAppsFlyer();
    }
}

void AppsFlyerHandler::AddHandlers() {
    GameEvents::OnAppsFlyerSDKInitialized.Add(this, &AppsFlyerHandler::InitializeAppsFlyer);
    GameEvents::OnAFEventLogged.Add(this, &AppsFlyerHandler::OnAFEventLogged);
    GameEvents::OnAFEventLoggedNoParams.Add(this, &AppsFlyerHandler::OnAFEventLoggedNoParams);
}

void AppsFlyerHandler::RemoveHandlers() {
    GameEvents::OnAppsFlyerSDKInitialized.Remove(this, &AppsFlyerHandler::InitializeAppsFlyer);
    GameEvents::OnAFEventLogged.Remove(this, &AppsFlyerHandler::OnAFEventLogged);
    GameEvents::OnAFEventLoggedNoParams.Remove(this, &AppsFlyerHandler::OnAFEventLoggedNoParams);
}

// Once per run: the client keeps its own state once started.
void AppsFlyerHandler::InitializeAppsFlyer() {
    if (started) {
        return;
    }
    platform::AttributionClient* client = platform::AttributionClient::Current();
    if (client == nullptr) {
        engine::Log::Error(Tagged(" no attribution client to start"));
        return;
    }
    // Set once a client is found, so a call that finds none leaves the next one free to try.
    started = true;
    // In place before Start, so the first request's answer already has a listener.
    client->SetResponseListener(Token(), [this](int statusCode) { OnRequestResponse(statusCode); });
    client->Init(developerKey);
    client->Start();
}

void AppsFlyerHandler::OnRequestResponse(int statusCode) {
    // Any status but 200 leaves the first-open mark set, so a later successful answer can still
    // report it.
    if (statusCode != kStatusOk || !Preferences::IsAppOpenedFirstTime()) {
        return;
    }
    GameEvents::SendAFEvent("first_open");
    Preferences::SetIsAppOpenedFirstTime(false);
    // On disk at once, so a run killed right after does not report it again.
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) {
        store->Save();
    }
}

void AppsFlyerHandler::OnAFEventLogged(const std::string& eventName, const GameEvents::TextParameters& values) {
    platform::AttributionClient* client = platform::AttributionClient::Current();
    if (client == nullptr) {
        return;
    }
    platform::AttributionClient::Values sent;
    for (const auto& [name, value] : values) {
        sent.emplace_back(name, value);
    }
    client->SendEvent(eventName, sent);
}

void AppsFlyerHandler::OnAFEventLoggedNoParams(const std::string& eventName) {
    if (platform::AttributionClient* client = platform::AttributionClient::Current()) {
        // No value list at all, where OnAFEventLogged sends a list even if it is empty.
        client->SendEvent(eventName, std::nullopt);
    }
}

} // namespace PTQ
