#pragma once
#include <functional>
#include <string_view>
#include <vector>
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/LifetimeToken.h"

namespace PTQ {

// Hands the named events of the object's clips ("ShowComplete", "finished"...) to the screen
// that plays them.
class AnimationCallback : public engine::AnimationEventReceiver {
public:
    std::function<void(std::string_view eventName)> onEventCallback;

    // Another part of the object that follows the same events, heard while its owner lives,
    // whatever the screen sets as its own callback.
    void AddListener(engine::LifetimeToken owner, std::function<void(std::string_view eventName)> listener);
    void AnimationEvent(std::string_view eventName);
    void OnAnimationEvent(std::string_view eventName) override { AnimationEvent(eventName); }

private:
    struct Listener {
        engine::LifetimeToken owner;
        std::function<void(std::string_view)> heard;
    };
    std::vector<Listener> listeners;
};

} // namespace PTQ
