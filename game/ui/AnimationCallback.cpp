/*
 * Passes each event to the listeners in the order they were added, then to the screen's own
 * callback.
 */
#include "game/ui/AnimationCallback.h"
#include <utility>

namespace PTQ {

void AnimationCallback::AddListener(engine::LifetimeToken owner, std::function<void(std::string_view eventName)> listener) {
    listeners.push_back({std::move(owner), std::move(listener)});
}

void AnimationCallback::AnimationEvent(std::string_view eventName) {
    // Listeners whose owners have gone are dropped here, at the next event.
    std::erase_if(listeners, [](const Listener& listener) { return !listener.owner.Alive(); });
    // A listener may add another; the copy keeps the walk safe.
    const std::vector<Listener> heard = listeners;
    for (const Listener& listener : heard) {
        // Checked again because an earlier listener in this walk may have ended this one's owner.
        if (listener.owner.Alive()) {
            listener.heard(eventName);
        }
    }
    if (onEventCallback) {
        onEventCallback(eventName);
    }
}

} // namespace PTQ
