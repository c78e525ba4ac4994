#include "engine/ui/UIService.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UIRenderPass.h"

namespace engine {

void UIService::PollEvents() {
    events.Process({Input::PointerPosition(), Input::PointerHeld(), Input::PointerPressedThisFrame(),
                    Input::PointerReleasedThisFrame(), Input::ScrollThisFrame()});
}

void UIService::Layout() {
    LayoutPass::Resolve();
}

void UIService::Render() {
    frame.Clear();
    UIRenderPass::Fill(frame);
    if (renderer == nullptr)
        return;
    renderer->BeginFrame(clearColor);
    renderer->Draw(frame);
    renderer->EndFrame();
}

} // namespace engine
