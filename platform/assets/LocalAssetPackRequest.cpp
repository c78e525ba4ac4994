/*
 * Keeps the state of one request: the service feeds it time and progress, and Deliver or Fail
 * settles it.
 */
#include "platform/assets/LocalAssetPackRequest.h"
#include <algorithm>

namespace platform {

LocalAssetPackRequest::LocalAssetPackRequest(std::string packName, AssetPackBehaviour::Script script, double progress,
                                             double askedAt, engine::LifetimeToken service,
                                             std::function<void(LocalAssetPackRequest&)> cancel)
    : packName(std::move(packName)),
      script(std::move(script)),
      progress(progress),
      lastStep(askedAt),
      service(std::move(service)),
      cancel(std::move(cancel)) {}

void LocalAssetPackRequest::AttemptCancel() {
    // The callback reaches into the service, so it must not run after the service is gone.
    if (service.Alive()) {
        cancel(*this);
    }
}

double LocalAssetPackRequest::StepTo(double now) {
    // A clock that reads earlier counts as no time: from 5.0 to 4.8 gives 0, not -0.2.
    const double seconds = std::max(0.0, now - lastStep);
    lastStep = now;
    return seconds;
}

void LocalAssetPackRequest::Deliver(std::shared_ptr<engine::AssetBundle> delivered) {
    progress = 1.0;
    waitingForWifi = false;
    bundle = std::move(delivered);
    done = true;
}

void LocalAssetPackRequest::Fail(std::string errorName) {
    // Progress is left where it stopped.
    waitingForWifi = false;
    error = std::move(errorName);
    done = true;
}

} // namespace platform
