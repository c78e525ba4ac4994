#pragma once
#include <string>

namespace engine {

// A named moment of a clip, told to the animation event receivers of the animator's object.
struct AnimationEvent {
    float time = 0.0f;
    std::string name;
};

} // namespace engine
