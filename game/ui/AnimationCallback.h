#pragma once
#include <functional>
#include <string_view>
#include "engine/anim/AnimationEventReceiver.h"

namespace PTQ {

// Hands the named events of the object's clips ("ShowComplete", "finished"...) to the screen
// that plays them.
class AnimationCallback : public engine::AnimationEventReceiver {
public:
    std::function<void(std::string_view eventName)> onEventCallback;

    void AnimationEvent(std::string_view eventName);
    void OnAnimationEvent(std::string_view eventName) override { AnimationEvent(eventName); }
};

} // namespace PTQ
