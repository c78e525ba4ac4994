#include "game/ui/AnimationCallback.h"

namespace PTQ {

void AnimationCallback::AnimationEvent(std::string_view eventName) {
    if (onEventCallback) {
        onEventCallback(eventName);
    }
}

} // namespace PTQ
