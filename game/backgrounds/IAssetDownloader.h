#pragma once
#include <functional>
#include <memory>
#include <string>
#include "engine/core/RoutineHandle.h"

namespace engine {
class AssetBundle;
}

namespace PTQ {

// How art packs reach the game. The outcome of a download comes through one of its callbacks.
class IAssetDownloader {
public:
    using Downloaded = std::function<void(const std::string& packName, std::shared_ptr<engine::AssetBundle> bundle)>;
    using Failed = std::function<void(const std::string& packName, const std::string& message)>;

    virtual ~IAssetDownloader() = default;

    // Starts the download on the downloader itself, so it runs on when the caller stops waiting;
    // the handle lets the caller wait for its end.
    virtual engine::RoutineHandle DownloadAsset(const std::string& assetName, Downloaded onAssetDownloaded,
                                                Failed onDownloadError, int timeOutSeconds) = 0;
    // Forgets the downloads in progress.
    virtual void Dispose() = 0;
};

} // namespace PTQ
