#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/backgrounds/IAssetDownloader.h"

namespace PTQ {

// Art packs from the store's on-demand delivery service, one request per pack at a time. A pack
// on cellular data waits for Wi-Fi or the player's yes to the service's own question; an
// attempt that takes longer than its time-out is cancelled as a weak connection.
class AndroidAssetDownloader : public engine::Component, public IAssetDownloader {
public:
    static constexpr const char* kTimeOutMessage = "weak_connection_error";
    // Logged when the app has no delivery service to ask.
    static constexpr const char* kNoServiceError = "no delivery service";

    engine::RoutineHandle DownloadAsset(const std::string& assetName, Downloaded onAssetDownloaded,
                                        Failed onDownloadError, int timeOutSeconds) override;
    void Dispose() override;

    // The packs whose request is in progress.
    const std::vector<std::string>& DownloadingAssets() const { return downloadingAssets; }

private:
    engine::Routine Download(std::string assetName, Downloaded onAssetDownloaded, Failed onDownloadError,
                             int timeOutSeconds);
    bool IsDownloading(const std::string& assetName) const;
    void Forget(const std::string& assetName);

    std::vector<std::string> downloadingAssets;
};

} // namespace PTQ
