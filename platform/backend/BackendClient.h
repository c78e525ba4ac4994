#pragma once
#include <functional>
#include "engine/core/LifetimeToken.h"
#include "platform/backend/DependencyStatus.h"

namespace platform {

// The mobile backend's app-level entry: the dependency check that comes before any service.
class BackendClient {
public:
    virtual ~BackendClient() = default;
    // Answers on the main thread; dropped once the owner is gone.
    virtual void CheckAndFixDependencies(engine::LifetimeToken owner, std::function<void(DependencyStatus)> done) = 0;
    // The backend's default application; its first use after a successful check starts the
    // backend's crash reporting.
    virtual void DefaultApp() = 0;
};

} // namespace platform
