#pragma once
#include <string_view>
#include "engine/core/Component.h"

namespace engine {

// A component told the named events of the clips its object's Animator plays.
class AnimationEventReceiver : public Component {
public:
    virtual void OnAnimationEvent(std::string_view eventName) = 0;
};

} // namespace engine
