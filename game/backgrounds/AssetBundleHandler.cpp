/*
 * Keeps the art packs of locked chapters downloading until each has arrived. Fetched progress
 * rebuilds the queue and starts a first pass over it, which awaits one download before asking for
 * the next. Results come back through two callbacks: a success goes to the gameplay controller, a
 * failure leads to a retry round over the packs marked None or Failed. The first pass and the
 * retry round are separate routines that share the status list, and that list outlives queue
 * rebuilds while the other collections start afresh.
 */
#include "game/backgrounds/AssetBundleHandler.h"
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/core/WaitForSeconds.h"
#include "game/backgrounds/AndroidAssetDownloader.h"
#include "game/core/Debugger.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/PackInfo.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/RemoteValue.h"
#include "game/localization/LocalizationHandler.h"
#include "game/remoteconfig/RemoteConfigKeys.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"

namespace PTQ {

namespace {

using Tormelin::Localization::LocalizationHandler;

// Waited before each retried pack. A failure can call OnRetry directly, so without this pause a
// pack that fails at once would be asked for again in a tight loop.
constexpr float kRetryDelaySeconds = 0.5f;
// The retry event goes out on a pack's 1st retry and every tenth after it.
constexpr int kRetriesPerEvent = 10;

std::string Localized(std::string_view key) { return LocalizationHandler::GetLocalizedString(key); }

} // namespace

void AssetBundleHandler::Awake() {
    GameEvents::OnProgressFetched.Add(this, &AssetBundleHandler::StartDownloadingAssetPacks);
    GameEvents::OnRetryFailedAssets.Add(this, &AssetBundleHandler::OnRetry);
    GameEvents::OnRemoteDataFetched.Add(this, &AssetBundleHandler::OnRemoteDataFetched);
    GameEvents::OnInternetStatusChanged.Add(this, &AssetBundleHandler::OnInternetConnected);
    // Called directly so that there is a time-out before the first event comes. Left at 0, the
    // downloader would cancel each request that is not done at its first look.
    OnRemoteDataFetched();
}

// Each subscription made in Awake is taken back here. Downloads may still report afterwards; the
// token checks in DownloadAsset drop those results.
void AssetBundleHandler::OnDestroy() {
    GameEvents::OnProgressFetched.Remove(this, &AssetBundleHandler::StartDownloadingAssetPacks);
    GameEvents::OnRetryFailedAssets.Remove(this, &AssetBundleHandler::OnRetry);
    GameEvents::OnRemoteDataFetched.Remove(this, &AssetBundleHandler::OnRemoteDataFetched);
    GameEvents::OnInternetStatusChanged.Remove(this, &AssetBundleHandler::OnInternetConnected);
    if (assetDownloader != nullptr) {
        assetDownloader->Dispose();
    }
}

// The time-out is passed by value with each request, so a new one reaches only the downloads
// started after it.
void AssetBundleHandler::OnRemoteDataFetched() {
    timeOutValue = RemoteValue::Int(RemoteConfigKeys::AssetDownloadingTimeoutKey);
}

void AssetBundleHandler::StartDownloadingAssetPacks() {
    Debugger::Log("[AssetBundle] StartDownloadingAssetPacks");
    if (assetDownloader == nullptr) {
        assetDownloader = &gameObject().AddComponent<AndroidAssetDownloader>();
    }
    downloadingAssetBundles.clear();
    assetIndexes.clear();
    regularQueue.clear();
    finalQueue.clear();
    // The download the old pass waits for runs on and reports as usual.
    StopRoutine(firstPass);

    GameController* controller = GameController::Instance();
    if (controller == nullptr) {
        return;
    }
    const std::vector<PackInfo>& packs = controller->PackInfos();
    // Counting starts at 1, so the pack at index 0 is not queued. Several packs may name the same
    // bundle; downloadingAssetBundles, emptied above, doubles as the set of names already taken,
    // so a bundle is queued once.
    for (std::size_t index = 1; index < packs.size(); ++index) {
        const PackInfo& pack = packs[index];
        const std::string& name = pack.assetBundleName;
        if (pack.CanLoadChapter() || downloadingAssetBundles.contains(name)) {
            continue;
        }
        // A pack known from an earlier build keeps its status, so a rebuild does not turn a Failed
        // or Downloaded pack back to None.
        if (!allPacksList.Contains(name)) {
            allPacksList.Set(name, AssetDownloadingStatus::None);
        }
        Debugger::Log(fmt::format("[AssetBundle] Pack assetbundleName:{0} is downloaded:{1}", name,
                                  Debugger::ToText(!pack.bgPrefab.empty())));
        Debugger::Log(fmt::format("[AssetBundle] Asset Pack :{0}", name));
        downloadingAssetBundles.emplace(name, nullptr);
        // Stored before the push, so the size is the position the name is about to get.
        assetIndexes[name] = static_cast<int>(regularQueue.size());
        regularQueue.push_back(name);
    }
    if (regularQueue.empty()) {
        return;
    }

    // The queue starts at its front unless the chapter of the last completed level still lacks its
    // art; then it starts there. A name that is not in the queue falls back to position 0.
    std::string first = regularQueue.front();
    const int lastCompleted = controller->LastCompletedLevelNumber();
    if (const PackInfo* current = controller->GetChapterName(lastCompleted); current != nullptr && !current->CanLoadChapter()) {
        Debugger::Log(fmt::format("[AssetBundle] Active level:{0} + Active pack :{1}", lastCompleted, current->packName));
        first = current->assetBundleName;
    }
    const auto found = assetIndexes.find(first);
    const std::size_t start = found != assetIndexes.end() ? static_cast<std::size_t>(found->second) : 0;
    Debugger::Log(fmt::format("[AssetBundle] StartIndex :{0}", start));
    // Turns the queue round without dropping anything: with A, B, C, D and a start of 2, the
    // positions are 2, 3, 0, 1 and the order is C, D, A, B.
    for (std::size_t step = 0; step < regularQueue.size(); ++step) {
        const std::size_t position = (start + step) % regularQueue.size();
        Debugger::Log(fmt::format("[AssetBundle] Index :{0} + PackName :{1}", position, regularQueue[position]));
        finalQueue.push_back(regularQueue[position]);
    }
    firstPass = StartRoutine(DownloadingAllAssetPacks());
}

// Every queued pack is asked for once, whatever happened to it meanwhile.
engine::Routine AssetBundleHandler::DownloadingAllAssetPacks() {
    GameEvents::LogAnalyticsEvent("asset_bundle_download_start");
    // The loop keeps references to the names across its waits, so it runs over a copy that a
    // rebuild of finalQueue cannot disturb.
    const std::vector<std::string> queue = finalQueue;
    for (const std::string& name : queue) {
        Debugger::Log(fmt::format("[AssetBundle] Download started for :{0}", name));
        SetStatus(name, AssetDownloadingStatus::Downloading);
        // Resumes when the downloader's routine ends, after a success or a failure alike. For a
        // pack already on its way that routine ends at once, and the pass moves on.
        co_await DownloadAsset(name);
    }
}

// Needs assetDownloader, which StartDownloadingAssetPacks creates; both passes run only after
// that. A download can outlive this handler, so each callback checks the token before it touches
// the handler.
engine::RoutineHandle AssetBundleHandler::DownloadAsset(const std::string& packName) {
    return assetDownloader->DownloadAsset(
        packName,
        [this, life = Token()](const std::string& name, std::shared_ptr<engine::AssetBundle> bundle) {
            if (life.Alive()) {
                OnDownloadCompleted(name, std::move(bundle));
            }
        },
        [this, life = Token()](const std::string& name, const std::string& message) {
            if (life.Alive()) {
                OnDownloadError(name, message);
            }
        },
        timeOutValue);
}

void AssetBundleHandler::OnDownloadCompleted(const std::string& packName, std::shared_ptr<engine::AssetBundle> bundle) {
    if (allPacksList.Contains(packName)) {
        allPacksList.Set(packName, AssetDownloadingStatus::Downloaded);
    }
    const auto listed = downloadingAssetBundles.find(packName);
    Debugger::Log("[AssetBundle] OnDownloadCompleted:" + packName + " :" +
                  Debugger::ToText(listed != downloadingAssetBundles.end()));
    // A pack that has left the map, through a rebuild or an earlier failure, is not kept here, but
    // the controller below still receives it.
    if (listed != downloadingAssetBundles.end()) {
        listed->second = bundle;
    }
    Debugger::Log(packName + " Download completed");
    if (GameController* controller = GameController::Instance()) {
        controller->UpdateAssetBundleOnPack(packName, std::move(bundle));
    }
}

void AssetBundleHandler::OnDownloadError(const std::string& packName, const std::string& message) {
    if (allPacksList.Contains(packName)) {
        allPacksList.Set(packName, AssetDownloadingStatus::Failed);
    }
    Debugger::LogError("[AssetBundle] " + packName + " Download failed:" + message);
    downloadingAssetBundles.erase(packName);

    std::string title;
    std::string text;
    // Matches the downloader's "weak_connection_error" time-out. With no internet at all there is
    // nothing to ask the player, so the retry is silent, and the event goes out only if the pack
    // is not yet in noInternetFailedPacks, to which Retrying adds names too.
    if (message.find("weak") != std::string::npos) {
        if (!GameConstants::HasInternet()) {
            if (noInternetFailedPacks.insert(packName).second) {
                GameEvents::LogAnalyticsEvent("asset_bundle_download_failed",
                                              {{"failed_packs", packName}, {"reason", "no_internet"}});
            }
            OnRetry();
            return;
        }
        title = Localized("weak_connection_title");
        text = Localized("weak_connection_msg");
    } else if (message == "InsufficientStorage") {
        title = Localized("error_no_storage_title");
        text = Localized("error_no_storage_msg");
        GameEvents::LogAnalyticsEvent("asset_bundle_download_failed", {{"failed_packs", packName}, {"reason", "no_storage"}});
    } else {
        title = Localized("error_downloading_title");
        text = Localized("error_downloading_msg");
        GameEvents::LogAnalyticsEvent("asset_bundle_download_failed", {{"failed_packs", packName}, {"reason", message}});
    }

    const PopupManager* popups = PopupManager::Instance();
    // The dialog is only for a player who is looking at the progress popup. Otherwise, and also
    // when there is no popup manager, the retry starts by itself.
    if (popups == nullptr || !popups->IsPopupActive(PopupIDs::assetProgressPopup)) {
        OnRetry();
        return;
    }
    GameEvents::ShowGenericPopup({kRetryDialog, title, text, Localized("btn_retry")}, {[this, life = Token()] {
                                     if (life.Alive()) {
                                         OnRetry();
                                     }
                                 }});
}

// Restarting loses no pack. The one the old round was waiting for is marked Downloading, so the
// new round leaves it to its callbacks; those it had not reached are still None or Failed and are
// collected again.
void AssetBundleHandler::OnRetry() {
    Debugger::Log("On Retry Clicked");
    // The download the old pass waits for runs on.
    StopRoutine(E_Retrying);
    E_Retrying = StartRoutine(Retrying());
}

engine::Routine AssetBundleHandler::Retrying() {
    if (assetDownloader == nullptr || allPacksList.Empty()) {
        StartDownloadingAssetPacks();
        co_return;
    }
    // The names are collected first because the statuses change during the waits below.
    std::vector<std::string> packs;
    for (std::size_t position = 0; position < allPacksList.Size(); ++position) {
        const auto& [name, status] = allPacksList.EntryAt(position);
        if (status == AssetDownloadingStatus::None || status == AssetDownloadingStatus::Failed) {
            packs.push_back(name);
        }
    }
    for (const std::string& name : packs) {
        Debugger::Log(fmt::format("[AssetBundle] Retrying for failed assetpack :{0}", name));
        if (!GameConstants::IsInternetConnected) {
            noInternetFailedPacks.insert(name);
        }
        LogRetryEvent(name);
        // Counts down after the event check. The first retry finds 0, logs, sets 10 and leaves 9;
        // the tenth leaves 0, so the eleventh logs again.
        --retryEventCounter[name];
        co_await engine::WaitForSeconds(kRetryDelaySeconds);
        SetStatus(name, AssetDownloadingStatus::Downloading);
        co_await DownloadAsset(name);
    }
}

void AssetBundleHandler::LogRetryEvent(const std::string& packName) {
    int& counter = retryEventCounter[packName];
    if (counter != 0) {
        return;
    }
    counter = kRetriesPerEvent;
    const GameController* controller = GameController::Instance();
    // Reports the level after the last completed one, or level 1 when there is no controller.
    const int next = (controller != nullptr ? controller->LastCompletedLevelNumber() : 0) + 1;
    GameEvents::LogAnalyticsEvent("asset_bundle_download_retry",
                                  {{"failed_packs", packName},
                                   {"level_num", std::to_string(next)},
                                   {"internet_status", GameConstants::IsInternetConnected ? "online" : "offline"}});
}

// Losing the connection needs no action here; regaining it starts a new round at once instead of
// waiting for the next failure.
void AssetBundleHandler::OnInternetConnected(bool connected) {
    if (connected) {
        OnRetry();
    }
}

void AssetBundleHandler::SetStatus(const std::string& packName, AssetDownloadingStatus status) {
    allPacksList.Set(packName, status);
}

} // namespace PTQ
