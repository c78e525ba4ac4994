/*
 * Builds a clip from tracks and time-ordered events and works out how long it lasts.
 */
#include "engine/anim/AnimationClip.h"
#include <algorithm>

namespace engine {

AnimationClip::AnimationClip(std::string name, bool loop) : name(std::move(name)), loop(loop) {}

// The set length can only extend the clip, not cut it: with a last key at 0.8 and an event at 1.0,
// a set length of 1.2 gives 1.2, but 0.5 gives 1.0.
float AnimationClip::Length() const {
    float end = length;
    for (const AnimationTrack& track : tracks) end = std::max(end, track.curve.EndTime());
    for (const AnimationEvent& event : events) end = std::max(end, event.time);
    return end;
}

AnimationClip& AnimationClip::AddTrack(std::string path, AnimatedProperty property, AnimationCurve curve) {
    tracks.push_back({std::move(path), property, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string eventName) {
    // Animator starts a pass with told at -1 and skips events at or before it, so a time of -1 or
    // less would not be told.
    time = std::max(time, 0.0f);
    const auto place = std::upper_bound(events.begin(), events.end(), time,
        [](float t, const AnimationEvent& event) { return t < event.time; });
    events.insert(place, {time, std::move(eventName)});
    return *this;
}

} // namespace engine
