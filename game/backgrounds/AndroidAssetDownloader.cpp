#include "game/backgrounds/AndroidAssetDownloader.h"
#include <algorithm>
#include <fmt/format.h>
#include "engine/core/EndOfFrame.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Time.h"
#include "engine/core/WaitUntil.h"
#include "engine/core/WaitWhile.h"
#include "game/core/Debugger.h"
#include "game/core/GameEvents.h"
#include "platform/assets/AssetPackClient.h"

namespace PTQ {

namespace {

// The service's answer to its cellular-data question, shared with the callback, which may come
// after the download has ended.
struct CellularAnswer {
    bool answered = false;
    bool succeeded = false;
    bool accepted = false;
};

} // namespace

engine::RoutineHandle AndroidAssetDownloader::DownloadAsset(const std::string& assetName, Downloaded onAssetDownloaded,
                                                            Failed onDownloadError, int timeOutSeconds) {
    return StartRoutine(Download(assetName, std::move(onAssetDownloaded), std::move(onDownloadError), timeOutSeconds));
}

void AndroidAssetDownloader::Dispose() { downloadingAssets.clear(); }

engine::Routine AndroidAssetDownloader::Download(std::string assetName, Downloaded onAssetDownloaded,
                                                 Failed onDownloadError, int timeOutSeconds) {
    // One request per pack: a second ask while the first is on its way hears nothing.
    if (IsDownloading(assetName)) {
        co_return;
    }
    downloadingAssets.push_back(assetName);
    co_await engine::EndOfFrame();

    platform::AssetPackClient* client = platform::AssetPackClient::Current();
    const std::shared_ptr<platform::AssetPackRequest> request =
        client != nullptr ? client->RetrieveAssetPack(assetName) : nullptr;
    // Without a delivery service nothing can arrive, and a failure would only be retried in a
    // loop: the pack is asked for again by the next queue building.
    if (request == nullptr) {
        Forget(assetName);
        Debugger::LogError(fmt::format("Couldn't load AssetBundles: {0}", kNoServiceError));
        co_return;
    }
    float countdown = static_cast<float>(timeOutSeconds);
    // At the routine's own scope, and waited on by reference: g++ 12 mishandles locals of a
    // loop's block and copies held by a wait's condition.
    std::shared_ptr<CellularAnswer> answer;
    while (true) {
        if (request->IsDone()) {
            Forget(assetName);
            if (request->HasError()) {
                const std::string error = request->Error();
                Debugger::LogError(fmt::format("Couldn't load AssetBundles: {0}", error));
                onDownloadError(assetName, error);
            } else {
                onAssetDownloaded(assetName, request->Bundle());
            }
            co_return;
        }
        if (request->IsWaitingForWifi()) {
            answer = std::make_shared<CellularAnswer>();
            client->ShowCellularDataConfirmation(Token(), [answer](bool succeeded, bool accepted) {
                *answer = CellularAnswer{true, succeeded, accepted};
            });
            co_await engine::WaitUntil([&answer] { return answer->answered; });
            if (!answer->succeeded || !answer->accepted) {
                onDownloadError(assetName, request->Error());
            }
            // A refusal is reported, yet the request holds on and may still deliver over Wi-Fi.
            co_await engine::WaitWhile([&request] { return request->IsWaitingForWifi(); });
        }
        GameEvents::UpdateDownloadProgress(assetName, request->DownloadProgress());
        countdown -= engine::Time::deltaTime;
        if (countdown <= 0.0f) {
            request->AttemptCancel();
            Debugger::LogError(fmt::format("Couldn't load Asset Pack: {0}", request->Error()));
            onDownloadError(assetName, kTimeOutMessage);
            Forget(assetName);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

bool AndroidAssetDownloader::IsDownloading(const std::string& assetName) const {
    return std::find(downloadingAssets.begin(), downloadingAssets.end(), assetName) != downloadingAssets.end();
}

void AndroidAssetDownloader::Forget(const std::string& assetName) { std::erase(downloadingAssets, assetName); }

} // namespace PTQ
