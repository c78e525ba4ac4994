#pragma once
#include <memory>
#include <string>
#include "engine/assets/AssetBundle.h"

namespace platform {

// One asked-for pack on its way from the delivery service, polled once a frame by its asker.
class AssetPackRequest {
public:
    // The error code's name while there is none.
    static constexpr const char* NoError = "NoError";

    virtual ~AssetPackRequest() = default;

    virtual const std::string& PackName() const = 0;
    // Delivered, failed or cancelled.
    virtual bool IsDone() const = 0;
    // The name of the error code: NoError, "InsufficientStorage", "NetworkError", "Canceled", ...
    virtual std::string Error() const = 0;
    bool HasError() const { return Error() != NoError; }
    // On cellular data the service holds the download until it gets Wi-Fi or the player's yes.
    virtual bool IsWaitingForWifi() const = 0;
    // 0..1.
    virtual float DownloadProgress() const = 0;
    // Once done without an error; nullptr before and after a failure.
    virtual std::shared_ptr<engine::AssetBundle> Bundle() const = 0;
    virtual void AttemptCancel() = 0;
};

} // namespace platform
