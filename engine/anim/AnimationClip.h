#pragma once
#include <span>
#include <string>
#include <vector>
#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationTrack.h"

namespace engine {

// A named piece of animation: property tracks with keys and named events on one timeline.
// Its length is the last key or event unless set longer. A looping clip starts over at its end;
// another holds its last pose.
class AnimationClip {
public:
    explicit AnimationClip(std::string name, bool loop = false);

    const std::string& Name() const { return name; }
    bool Loops() const { return loop; }
    float Length() const;
    void SetLength(float seconds) { length = seconds; }

    AnimationClip& AddTrack(std::string path, AnimatedProperty property, AnimationCurve curve);
    // Events are kept in time order; two at one time are told in the order added.
    AnimationClip& AddEvent(float time, std::string eventName);

    std::span<const AnimationTrack> Tracks() const { return tracks; }
    std::span<const AnimationEvent> Events() const { return events; }

private:
    std::string name;
    bool loop;
    float length = 0.0f;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

} // namespace engine
