/*
 * Keeps one callback and runs it on each unpause while its owner is alive; a second Watch replaces
 * the first.
 */
#include "game/menus/AppResumeRelay.h"

namespace PTQ {

void AppResumeRelay::Watch(engine::LifetimeToken owner, std::function<void()> onResume) {
    ownerToken = std::move(owner);
    resumed = std::move(onResume);
}

void AppResumeRelay::OnApplicationPause(bool paused) {
    if (!paused && resumed && ownerToken.Alive()) {
        resumed();
    }
}

} // namespace PTQ
