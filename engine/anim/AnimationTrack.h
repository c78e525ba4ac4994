#pragma once
#include <string>
#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationCurve.h"

namespace engine {

// One property of a clip over the clip's time. path names the object from the animator's own:
// empty for itself, else a child path such as "Box/Lid".
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::AnchoredPositionX;
    AnimationCurve curve;
};

} // namespace engine
