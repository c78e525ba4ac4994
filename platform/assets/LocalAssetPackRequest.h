#pragma once
#include <functional>
#include <memory>
#include <string>
#include "engine/core/LifetimeToken.h"
#include "platform/assets/AssetPackBehaviour.h"
#include "platform/assets/AssetPackRequest.h"

namespace platform {

// One request of the local delivery service. The service moves it on once a frame; the game only
// reads it, and may ask it to stop.
class LocalAssetPackRequest : public AssetPackRequest {
public:
    // cancel: the service's side of AttemptCancel, dropped once the service is gone.
    // askedAt: the app's clock at the request.
    LocalAssetPackRequest(std::string packName, AssetPackBehaviour::Script script, double progress, double askedAt,
                          engine::LifetimeToken service, std::function<void(LocalAssetPackRequest&)> cancel);

    const std::string& PackName() const override { return packName; }
    bool IsDone() const override { return done; }
    std::string Error() const override { return error; }
    bool IsWaitingForWifi() const override { return waitingForWifi; }
    float DownloadProgress() const override { return static_cast<float>(progress); }
    std::shared_ptr<engine::AssetBundle> Bundle() const override { return bundle; }
    void AttemptCancel() override;

    // The service's side.
    const AssetPackBehaviour::Script& Script() const { return script; }
    double Progress() const { return progress; }
    void SetProgress(double reached) { progress = reached; }
    void HoldForWifi() { waitingForWifi = true; }
    void ReleaseWifiWait() { waitingForWifi = false; }
    // Seconds spent waiting for Wi-Fi so far, counting this frame's.
    double WaitForWifi(double seconds) { return wifiWaited += seconds; }
    // Seconds of the app's clock since the last step (or the request), now the last step.
    double StepTo(double now);
    void Deliver(std::shared_ptr<engine::AssetBundle> delivered);
    void Fail(std::string errorName);

private:
    std::string packName;
    AssetPackBehaviour::Script script;
    double progress = 0.0;
    bool done = false;
    std::string error = NoError;
    bool waitingForWifi = false;
    double wifiWaited = 0.0;
    double lastStep = 0.0;
    std::shared_ptr<engine::AssetBundle> bundle;
    engine::LifetimeToken service;
    std::function<void(LocalAssetPackRequest&)> cancel;
};

} // namespace platform
