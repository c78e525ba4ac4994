/*
 * Relays banner requests to the installed handlers while their owner's token is alive. A dead
 * owner or an unset function makes the query false and the request a no-op.
 */
#include "game/ui/BannerService.h"

namespace PTQ {

void BannerService::Install(engine::LifetimeToken installer, Handlers installed) {
    owner = std::move(installer);
    handlers = std::move(installed);
}

bool BannerService::IsInitialized() {
    return owner.Alive() && handlers.isInitialized && handlers.isInitialized();
}

void BannerService::SetBannerVisibility(bool shown) {
    if (owner.Alive() && handlers.setBannerVisibility) {
        handlers.setBannerVisibility(shown);
    }
}

void BannerService::AdManagerInitialized() {
    OnAdManagerInitialized.Raise();
}

} // namespace PTQ
