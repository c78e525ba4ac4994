#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/backgrounds/AssetDownloadingStatus.h"

namespace engine {
class AssetBundle;
}

namespace PTQ {

class IAssetDownloader;

// Fetches in the background the art pack of every chapter that cannot be entered yet, one
// pack at a time, beginning with the chapter of the last completed level, and hands each
// delivered pack to the gameplay controller. Failures are tried again without end: silently,
// or through a Retry dialog while the player waits in "asset_download". Nothing is stored; a new
// handler learns again from the chapters which art is missing.
class AssetBundleHandler : public engine::Component {
public:
    static constexpr const char* kRetryDialog = "retry_assetbundle";

    // Every pack listed since the handler was made, in the order first listed.
    const engine::OrderedMap<std::string, AssetDownloadingStatus>& AllPacks() const { return allPacksList; }
    // The packs of the last queue building, in the order the first pass takes them.
    const std::vector<std::string>& FinalQueue() const { return finalQueue; }

private:
    void Awake() override;
    void OnDestroy() override;

    void StartDownloadingAssetPacks();
    engine::Routine DownloadingAllAssetPacks();
    engine::Routine Retrying();
    engine::RoutineHandle DownloadAsset(const std::string& packName);
    void OnDownloadCompleted(const std::string& packName, std::shared_ptr<engine::AssetBundle> bundle);
    void OnDownloadError(const std::string& packName, const std::string& message);
    void OnRetry();
    void OnRemoteDataFetched();
    void OnInternetConnected(bool connected);
    void LogRetryEvent(const std::string& packName);
    void SetStatus(const std::string& packName, AssetDownloadingStatus status);

    std::map<std::string, std::shared_ptr<engine::AssetBundle>> downloadingAssetBundles;
    std::map<std::string, int> assetIndexes;
    IAssetDownloader* assetDownloader = nullptr;
    std::vector<std::string> regularQueue;
    std::vector<std::string> finalQueue;
    engine::OrderedMap<std::string, AssetDownloadingStatus> allPacksList;
    int timeOutValue = 0;
    std::set<std::string> noInternetFailedPacks;
    std::map<std::string, int> retryEventCounter;
    engine::RoutineHandle firstPass;
    engine::RoutineHandle E_Retrying;
};

} // namespace PTQ
