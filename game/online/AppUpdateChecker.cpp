/*
 * Decides whether to offer an update and remembers which version ran last. Awake hooks the events
 * and reports an update completed since the last launch; fetched remote data fills updateData; the
 * update-check event then runs CheckVersion. That either clears GameConstants::checkingUpdate,
 * ending the wait, or opens the popup and leaves the flag set. A duplicate copy registers nothing.
 */
#include "game/online/AppUpdateChecker.h"
#include <any>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/KeepFirstCopy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/CommonUtils.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/online/AppVersionNumber.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/remoteconfig/RemoteConfigKeys.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "platform/backend/AnalyticsParameter.h"

namespace PTQ {

void AppUpdateChecker::Awake() {
    isDuplicate = !engine::KeepFirstCopy(instance, *this);
    if (isDuplicate) {
        return;
    }
    sceneLoadedListener =
        engine::SceneManager::AddSceneLoadedListener(Token(), [this](engine::Scene& scene) { OnSceneLoaded(scene); });
    AddHandlers();
    ReportCompletedUpdate();
}

void AppUpdateChecker::Start() {
    if (!isDuplicate) {
        // Picks up remote values fetched before the handlers were added, which the event alone
        // would miss.
        OnRemoteDataFetched();
    }
}

void AppUpdateChecker::OnDestroy() {
    if (isDuplicate || instance != this) {
        return;
    }
    instance = nullptr;
    engine::SceneManager::RemoveSceneLoadedListener(sceneLoadedListener);
    RemoveHandlers();
}

// The hub drops every handler when the game scene ends.
void AppUpdateChecker::OnSceneLoaded(engine::Scene&) {
    // Removing first avoids a double registration where the hub still holds the handlers.
    RemoveHandlers();
    AddHandlers();
}

void AppUpdateChecker::AddHandlers() {
    GameEvents::OnCheckingForUpdate.Add(this, &AppUpdateChecker::CheckVersion);
    GameEvents::OnRemoteDataFetched.Add(this, &AppUpdateChecker::OnRemoteDataFetched);
}

void AppUpdateChecker::RemoveHandlers() {
    GameEvents::OnCheckingForUpdate.Remove(this, &AppUpdateChecker::CheckVersion);
    GameEvents::OnRemoteDataFetched.Remove(this, &AppUpdateChecker::OnRemoteDataFetched);
}

void AppUpdateChecker::ReportCompletedUpdate() {
    const int installed = CommonUtils::GetAppVersionCode();
    const int last = Preferences::LastSessionVersion();
    // A stored 0 means no version was recorded yet. With 42 installed, a stored 41 is reported,
    // while 0 or 42 is not.
    if (last != 0 && last < installed) {
        const platform::AnalyticsParameter from("coming_from",
                                                Preferences::HasClickedUpdateButton() ? "update_button" : "organic");
        GameEvents::LogAnalyticsEvent("app_update_success", &from);
    }
    // Written only after the comparison above, which needs the old value.
    Preferences::SetLastSessionVersion(installed);
    // Cleared even when the version did not change, so a click on the update button counts only at
    // the launch right after it.
    if (last != 0) {
        Preferences::SetHasClickedUpdateButton(false);
    }
    // On disk at once, so a run killed right after does not report the update again.
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) {
        store->Save();
    }
}

void AppUpdateChecker::OnRemoteDataFetched() {
    // Without a remote config instance updateData keeps what it had, at first its defaults.
    if (const RemoteConfigInitialize* remote = RemoteConfigInitialize::Instance()) {
        updateData = remote->GetRemoteDataClassValue<AppUpdateData>(RemoteConfigKeys::LatestAppVersionKey);
    }
}

void AppUpdateChecker::CheckVersion() {
    const AppVersionNumber installed = AppVersionNumber::Parse(engine::Device::AppVersion());
    const AppVersionNumber latest = AppVersionNumber::Parse(updateData.latestVersion);
    // An equal or newer installed build ends the check here. So does a latest version without
    // digits, which compares as 0.
    if (!(installed < latest)) {
        GameConstants::checkingUpdate = false;
        return;
    }
    PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr || !popups->HasPopup(PopupIDs::appUpdatePopup)) {
        // Without the popup nobody would end the wait.
        engine::Log::Error(std::string(LogTag) + " no update popup to offer " + updateData.latestVersion);
        GameConstants::checkingUpdate = false;
        return;
    }
    const AppVersionNumber minimum = AppVersionNumber::Parse(updateData.minimumVersion);
    // Forcing needs the flag and a build below the minimum; with no minimum the flag alone is
    // enough. With the flag set, latest 2.4 and minimum 2.0, build 1.9 is forced while 2.1 is only
    // offered the update.
    const bool force = updateData.forceUpdate && (minimum.IsZero() || installed < minimum);
    // The decision travels as a bool inside std::any, so the popup must read the first entry as
    // exactly that type.
    popups->Show(PopupIDs::appUpdatePopup, UIData{std::vector<std::any>{force}});
}

} // namespace PTQ
