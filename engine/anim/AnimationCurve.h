#pragma once
#include <initializer_list>
#include <span>
#include <vector>
#include "engine/anim/Keyframe.h"

namespace engine {

// A curve through keys, cubic Hermite between neighbours; before the first key and after the
// last it holds their values. Used as a tween's timing and as a clip's property track.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // A straight line from (startTime, startValue) to (endTime, endValue).
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    // Flat at both ends, the usual smooth step.
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);
    // Holds each value until the next time (for on/off tracks).
    static AnimationCurve Steps(std::initializer_list<Keyframe> keys);

    // Keeps the keys in time order; a key at the time of an existing one replaces it.
    void AddKey(Keyframe key);
    std::span<const Keyframe> Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }
    float StartTime() const;
    float EndTime() const;

    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys;
};

} // namespace engine
