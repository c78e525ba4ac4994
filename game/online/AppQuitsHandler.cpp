#include "game/online/AppQuitsHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeepFirstCopy.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/ui/ScreenManager.h"
#include "platform/backend/AnalyticsParameter.h"

namespace PTQ {

void AppQuitsHandler::Awake() {
    isDuplicate = !engine::KeepFirstCopy(instance, *this);
    if (isDuplicate) {
        return;
    }
    wasPausedLastSession = Preferences::WasForegroundedLastSession();
    wasForegroundedFrom = Preferences::ForegroundedFromScreen();
    sceneLoadedListener =
        engine::SceneManager::AddSceneLoadedListener(Token(), [this](engine::Scene& scene) { OnSceneLoaded(scene); });
    GameEvents::OnFirebaseInitialized.Add(this, &AppQuitsHandler::OnFirebaseInitialized);
}

void AppQuitsHandler::OnDestroy() {
    if (isDuplicate || instance != this) {
        return;
    }
    instance = nullptr;
    engine::SceneManager::RemoveSceneLoadedListener(sceneLoadedListener);
    GameEvents::OnFirebaseInitialized.Remove(this, &AppQuitsHandler::OnFirebaseInitialized);
}

// The hub drops every handler when the game scene ends.
void AppQuitsHandler::OnSceneLoaded(engine::Scene&) {
    GameEvents::OnFirebaseInitialized.Remove(this, &AppQuitsHandler::OnFirebaseInitialized);
    GameEvents::OnFirebaseInitialized.Add(this, &AppQuitsHandler::OnFirebaseInitialized);
}

void AppQuitsHandler::OnFirebaseInitialized() {
    if (!wasPausedLastSession) {
        return;
    }
    const platform::AnalyticsParameter screen("screen_name", wasForegroundedFrom);
    GameEvents::LogAnalyticsEvent("app_quit", &screen);
    wasPausedLastSession = false;
    // Cleared on disk too: a run killed before it is ever paused did not end in the background.
    Preferences::SetWasForegroundedLastSession(false);
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) {
        store->Save();
    }
}

// The pause saves the settings store afterwards, so a run killed in the background keeps this.
void AppQuitsHandler::OnApplicationPause(bool paused) {
    if (isDuplicate) {
        return;
    }
    if (!paused) {
        Preferences::SetForegroundedFromScreen("");
        Preferences::SetWasForegroundedLastSession(false);
        return;
    }
    if (const ScreenManager* screens = ScreenManager::Instance()) {
        Preferences::SetForegroundedFromScreen(screens->CurrentScreenId());
    }
    Preferences::SetWasForegroundedLastSession(true);
}

} // namespace PTQ
