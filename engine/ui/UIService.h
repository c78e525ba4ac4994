#pragma once
#include "engine/core/AppService.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Renderer;

// The UI's part of the frame: the pointer of the frame becomes UI events (add this service
// after the input service, so it sees this frame's input), the layout stage resolves every
// layout, and the render stage draws every canvas into the renderer, if one is set.
class UIService : public AppService {
public:
    // Not owned; it must outlive the service or be replaced first.
    explicit UIService(Renderer* renderer = nullptr) : renderer(renderer) {}

    void SetRenderer(Renderer* value) { renderer = value; }
    Color clearColor{23, 26, 69, 255};

    EventSystem& Events() { return events; }
    // The commands of the last frame drawn.
    const DrawList& LastFrame() const { return frame; }

    void PollEvents() override;
    void Layout() override;
    void Render() override;

private:
    Renderer* renderer;
    EventSystem events;
    DrawList frame;
};

} // namespace engine
