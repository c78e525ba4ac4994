#pragma once
#include <functional>
#include "engine/core/LifetimeToken.h"

namespace platform {

// The social network's app client: initialised once, then told of each activation of the app.
// A failed initialisation is not answered. Main thread only.
class SocialClient {
public:
    virtual ~SocialClient() = default;

    virtual bool IsInitialized() const = 0;
    // initialized runs on the main thread once the client is ready; dropped once the owner is gone.
    virtual void Init(engine::LifetimeToken owner, std::function<void()> initialized) = 0;
    virtual void ActivateApp() = 0;

    // The client the running app picked; nullptr when there is none.
    static SocialClient* Current();
    static void Use(SocialClient* client);
};

} // namespace platform
