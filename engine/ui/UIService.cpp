#include "engine/ui/UIService.h"
#include <algorithm>
#include <fmt/format.h>
#include <utility>
#include "engine/core/FrameChanges.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UIRenderPass.h"

namespace engine {

void UIService::SetRenderer(Renderer* value) {
    renderer = value;
    FrameChanges::Mark();
}

void UIService::PollEvents() {
    events.Process({Input::PointerPosition(), Input::PointerHeld(), Input::PointerPressedThisFrame(),
                    Input::PointerReleasedThisFrame(), Input::ScrollThisFrame()});
}

bool UIService::AtRest() const {
    return framesDrawn > 0 && !FrameChanges::Marked();
}

void UIService::Layout() {
    const bool atRest = AtRest();
    if (atRest && redraw == Redraw::WhenChanged)
        return;
    LayoutPass::Resolve();
    // With nothing marked the layout has nothing to move; when it moves something, what it
    // reads changed unmarked.
    if (atRest && FrameChanges::Marked())
        ReportUnmarkedChange("the layout moved");
}

void UIService::Render() {
    const bool atRest = AtRest();
    if (atRest && redraw == Redraw::WhenChanged)
        return;
    std::swap(frame, previousFrame);
    frame.Clear();
    UIRenderPass::Fill(frame);
    if (atRest && !(frame == previousFrame)) {
        const auto& now = frame.Commands();
        const auto& before = previousFrame.Commands();
        const auto differs = std::mismatch(now.begin(), now.end(), before.begin(), before.end()).first;
        ReportUnmarkedChange(fmt::format("the picture changed from command {} of {}", differs - now.begin(), now.size()));
    }
    FrameChanges::Clear();
    ++framesDrawn;
    if (renderer == nullptr)
        return;
    renderer->BeginFrame(clearColor);
    renderer->Draw(frame);
    renderer->EndFrame();
    // A texture drawn scaled from a nearby size is not yet the crisp one; the cache makes that
    // within a few frames, so keep drawing until none is left on screen.
    if (renderer->Stats().standInsDrawn > 0)
        FrameChanges::Mark();
}

void UIService::ReportUnmarkedChange(std::string_view what) {
    ++unmarkedChanges;
    if (unmarkedChanges == 1)
        Log::Error(fmt::format("[UI] {} though nothing was marked changed; a window would have shown it stale", what));
}

} // namespace engine
