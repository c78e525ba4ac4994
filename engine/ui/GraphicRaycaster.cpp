/*
 * Collects the graphics under a window point by running the same walk that drawing uses, so hits
 * follow the drawing order. The walk goes back to front, and the result is reversed to put the
 * topmost first.
 */
#include "engine/ui/GraphicRaycaster.h"
#include <algorithm>
#include "engine/core/RectTransform.h"
#include "engine/core/ScreenSpace.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

class Collector : public CanvasWalk::Visitor {
public:
    Collector(Vec2 screen, Vec2 drawPoint) : screen(screen), drawPoint(drawPoint) {}

    // Alpha plays no part here, so a fully clear image can still take the pointer. Graphics for
    // which the point has no local position are left out.
    void OnGraphic(const CanvasWalk::Visited& visited) override {
        Graphic& graphic = *visited.graphic;
        if (!graphic.RaycastTarget() || !visited.blocksRaycasts)
            return;
        if (visited.clip && !visited.clip->Contains(drawPoint))
            return;
        const auto local = graphic.transform().ScreenToLocal(screen);
        if (local && graphic.HitTest(*local))
            hits.push_back(&graphic);
    }

    std::vector<Graphic*> hits;

private:
    Vec2 screen;
    Vec2 drawPoint;
};

} // namespace

std::vector<Graphic*> GraphicRaycaster::RaycastAll(Vec2 screen) {
    const Vec2 design = ScreenSpace::ScreenToDesign(screen);
    // Clips are in draw space with y down, hence the flipped y; the local test starts from the
    // window point itself.
    Collector collector(screen, {design.x, ScreenSpace::DesignRect().height - design.y});
    CanvasWalk::Walk(collector);
    std::reverse(collector.hits.begin(), collector.hits.end());
    return collector.hits;
}

Graphic* GraphicRaycaster::Raycast(Vec2 screen) {
    const auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

} // namespace engine
