#pragma once
#include "platform/backend/BackendBehaviour.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/ReplyScheduler.h"

namespace platform {

// The desktop stand-in for the backend's dependency check: answers the status of its
// behaviour after the behaviour's latency.
class LocalBackendClient : public BackendClient {
public:
    explicit LocalBackendClient(BackendBehaviour behaviour) : behaviour(std::move(behaviour)) {}

    void CheckAndFixDependencies(engine::LifetimeToken owner, std::function<void(DependencyStatus)> done) override;
    void DefaultApp() override { ++defaultAppUses; }
    // How often the game asked for the default application.
    int DefaultAppUses() const { return defaultAppUses; }

private:
    BackendBehaviour behaviour;
    ReplyScheduler replies;
    int defaultAppUses = 0;
};

} // namespace platform
