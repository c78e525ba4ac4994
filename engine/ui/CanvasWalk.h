#pragma once
#include <optional>
#include <vector>
#include "engine/core/Rectangle.h"
#include "engine/ui/DrawPlacement.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// Visits every graphic of every canvas in drawing order, back to front: canvases sorted by
// layer, order and tree order, each tree depth first, with the fading groups' alpha, whether
// the pointer may reach it, and the clip of the masks above it. The render pass draws what it
// visits, the raycaster tests it front to back.
class CanvasWalk {
public:
    struct Visited {
        Graphic* graphic = nullptr;
        DrawPlacement placement;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        std::optional<Rect> clip;
    };
    class Visitor {
    public:
        virtual ~Visitor() = default;
        virtual void OnGraphic(const Visited& visited) = 0;
        virtual void OnPushClip(const Rect& clip) { (void)clip; }
        virtual void OnPopClip() {}
    };

    // The canvases that draw on their own, in drawing order.
    static std::vector<Canvas*> SortedCanvases();
    static void Walk(Visitor& visitor);

    // The upright bounds of an object's rectangle in draw space.
    static Rect Bounds(const DrawPlacement& placement);

private:
    struct State {
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        std::optional<Rect> clip;
    };
    static State StateAbove(const GameObject& object);
    static void WalkObject(Visitor& visitor, GameObject& object, State state);
};

} // namespace engine
