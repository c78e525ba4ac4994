#include "platform/backend/LocalBackendClient.h"
#include "engine/core/Log.h"

namespace platform {

void LocalBackendClient::CheckAndFixDependencies(engine::LifetimeToken owner,
                                                 std::function<void(DependencyStatus)> done) {
    // The scheduler dies with the client, so the reply never reaches a client that has gone.
    replies.Schedule(behaviour.latencySeconds, std::move(owner),
                     [this, done = std::move(done), status = behaviour.dependencyStatus] {
                         dependenciesAvailable = dependenciesAvailable || status == DependencyStatus::Available;
                         done(status);
                     });
}

void LocalBackendClient::DefaultApp() {
    ++defaultAppUses;
    if (crashReporting || !dependenciesAvailable) {
        return;
    }
    crashReporting = true;
    engine::Log::Info("[LocalBackend] crash reporting started");
}

} // namespace platform
