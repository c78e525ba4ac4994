#include "platform/backend/LocalBackendClient.h"

namespace platform {

void LocalBackendClient::CheckAndFixDependencies(engine::LifetimeToken owner,
                                                 std::function<void(DependencyStatus)> done) {
    replies.Schedule(behaviour.latencySeconds, std::move(owner),
                     [done = std::move(done), status = behaviour.dependencyStatus] { done(status); });
}

} // namespace platform
