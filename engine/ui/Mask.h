#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips the object's children to its rectangle, for drawing and for the pointer alike.
// The clip is the rectangle's upright bounds on screen.
class Mask : public Component {};

} // namespace engine
