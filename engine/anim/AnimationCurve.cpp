/*
 * Keeps keys sorted by time and interpolates between the two around a given moment. The factories
 * only choose tangents; AddKey gives the order and distinct times that Evaluate relies on for its
 * search and its division.
 */
#include "engine/anim/AnimationCurve.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& key : keys) {
        AddKey(key);
    }
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float span = endTime - startTime;
    // With no span the slope is 0 instead of a division by zero, and the end key then replaces the
    // start key, leaving a constant endValue.
    const float slope = span == 0.0f ? 0.0f : (endValue - startValue) / span;
    return AnimationCurve{{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return AnimationCurve{{startTime, startValue, 0.0f, 0.0f}, {endTime, endValue, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Steps(std::initializer_list<Keyframe> keys) {
    // An infinite tangent is the mark Evaluate reads as "hold the value".
    constexpr float step = std::numeric_limits<float>::infinity();
    AnimationCurve curve;
    for (Keyframe key : keys) {
        key.inTangent = step;
        key.outTangent = step;
        curve.AddKey(key);
    }
    return curve;
}

void AnimationCurve::AddKey(Keyframe key) {
    const auto place = std::lower_bound(keys.begin(), keys.end(), key.time,
        [](const Keyframe& existing, float time) { return existing.time < time; });
    if (place != keys.end() && place->time == key.time) {
        *place = key;
        return;
    }
    keys.insert(place, key);
}

float AnimationCurve::StartTime() const { return keys.empty() ? 0.0f : keys.front().time; }
float AnimationCurve::EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;

    // The early returns leave only times strictly between the first and last key, so next has a
    // key before it and is not the end. At exactly an inner key's time, that key is already from,
    // so a step changes there.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
        [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& from = *(next - 1);
    const Keyframe& to = *next;
    // Must come before the weights: at s = 0 a slope weight of 0 times infinity would give NaN.
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;

    const float span = to.time - from.time;
    const float s = (time - from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float startWeight = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float startSlopeWeight = s3 - 2.0f * s2 + s;
    const float endWeight = -2.0f * s3 + 3.0f * s2;
    const float endSlopeWeight = s3 - s2;
    // Tangents are slopes per unit of time, so span scales them to s, which runs from 0 to 1.
    // EaseInOut(0, 0, 1, 10) at 0.25 has an endWeight of 0.15625 and gives 1.5625.
    return startWeight * from.value + startSlopeWeight * from.outTangent * span
         + endWeight * to.value + endSlopeWeight * to.inTangent * span;
}

} // namespace engine
