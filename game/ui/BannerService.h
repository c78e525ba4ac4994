#pragma once
#include <functional>
#include "engine/core/LifetimeToken.h"
#include "game/core/MulticastEvent.h"

namespace PTQ {

// Where pages ask for the advertising banner. The ad service installs itself here when it is
// created and raises OnAdManagerInitialized once it is ready; until then there is no banner:
// the service reads as not initialized and requests do nothing. Main thread only.
class BannerService {
public:
    struct Handlers {
        std::function<bool()> isInitialized;
        std::function<void(bool shown)> setBannerVisibility;
    };

    // Used while owner lives.
    static void Install(engine::LifetimeToken owner, Handlers handlers);
    static bool IsInitialized();
    static void SetBannerVisibility(bool shown);

    // Raised by the ad service through AdManagerInitialized.
    static inline MulticastEvent<> OnAdManagerInitialized;
    static void AdManagerInitialized();

private:
    static inline engine::LifetimeToken owner;
    static inline Handlers handlers;
};

} // namespace PTQ
