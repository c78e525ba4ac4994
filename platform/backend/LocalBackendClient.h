#pragma once
#include "platform/backend/BackendBehaviour.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/ReplyScheduler.h"

namespace platform {

// The desktop stand-in for the backend's dependency check: answers the status of its
// behaviour after the behaviour's latency. The default application starts crash reporting the
// first time it is asked for after a check answered Available, as the real backend refuses to
// before; its start is logged once.
class LocalBackendClient : public BackendClient {
public:
    explicit LocalBackendClient(BackendBehaviour behaviour) : behaviour(std::move(behaviour)) {}

    void CheckAndFixDependencies(engine::LifetimeToken owner, std::function<void(DependencyStatus)> done) override;
    void DefaultApp() override;
    // How often the game asked for the default application.
    int DefaultAppUses() const { return defaultAppUses; }
    bool CrashReportingStarted() const { return crashReporting; }
    // The services' side, where the stand-ins keep what their servers took.
    const std::filesystem::path& ServerFolder() const { return behaviour.serverFolder; }

private:
    BackendBehaviour behaviour;
    ReplyScheduler replies;
    int defaultAppUses = 0;
    bool dependenciesAvailable = false;
    bool crashReporting = false;
};

} // namespace platform
