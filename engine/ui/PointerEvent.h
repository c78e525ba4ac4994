#pragma once
#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

// What the event system tells a receiver about the pointer. Positions are window pixels,
// y down, as the input sees them; a receiver turns them into its own space with
// RectTransform::ScreenToLocal.
struct PointerEvent {
    Vec2 position;
    Vec2 pressPosition;
    // Movement since the last event sent for this press.
    Vec2 delta;
    // The object hit at the press and the one under the pointer now (either may be none).
    GameObject* pressedObject = nullptr;
    GameObject* hoveredObject = nullptr;
    bool dragging = false;
    // Wheel steps this frame: y above 0 is the wheel turned away from the player.
    Vec2 scrollDelta;
};

} // namespace engine
