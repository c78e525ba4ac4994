#pragma once
#include <vector>
#include "engine/core/Vector2.h"

namespace engine {

class Graphic;

// Finds the graphics under a window point, front to back: only those that are raycast
// targets, whose fading groups let the pointer through, and that lie inside their masks.
class GraphicRaycaster {
public:
    static std::vector<Graphic*> RaycastAll(Vec2 screen);
    // The topmost one, or nullptr.
    static Graphic* Raycast(Vec2 screen);
};

} // namespace engine
