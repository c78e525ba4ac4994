#pragma once
#include <functional>
#include <vector>
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"

namespace PTQ {

// How a page comes or goes: at once, faded, or swiped sideways.
struct TransitionInfo {
    enum class AnimationType { Fade, Swipe };

    bool animate = false;
    AnimationType animationType = AnimationType::Fade;
    float animationDuration = 0.0f;
    // Timing of a swipe (a curve with keys in place of the ease); a fade uses the tweens'
    // default ease.
    engine::Ease animationStyle = engine::Ease::Linear;
    engine::AnimationCurve animationCurve;
    // Run once the transition has been set going.
    std::vector<std::function<void()>> onTransition;
};

} // namespace PTQ
