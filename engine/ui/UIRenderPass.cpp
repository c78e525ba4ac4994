#include "engine/ui/UIRenderPass.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

class Drawer : public CanvasWalk::Visitor {
public:
    explicit Drawer(DrawList& list) : list(list) {}

    void OnGraphic(const CanvasWalk::Visited& visited) override {
        // Scaled to nothing on an axis, a graphic has nothing to show; its text and outline
        // would otherwise still be drawn at their smallest.
        const Vec2 scales = visited.placement.scales;
        if (visited.alpha <= 0.0f || scales.x <= 0.0f || scales.y <= 0.0f || (visited.clip && visited.clip->Empty()))
            return;
        visited.graphic->Draw(list, visited.placement, visited.alpha);
    }
    void OnPushClip(const Rect& clip) override { list.PushClipRect(clip); }
    void OnPopClip() override { list.PopClipRect(); }

private:
    DrawList& list;
};

} // namespace

void UIRenderPass::Fill(DrawList& list) {
    Drawer drawer(list);
    CanvasWalk::Walk(drawer);
}

} // namespace engine
