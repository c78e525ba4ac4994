#pragma once
#include <cstddef>
#include <string_view>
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
    enum class Redraw {
        // Every frame; a layout or a picture that changes with nothing marked changed
        // (FrameChanges) is reported, since a window would have shown it stale.
        EveryFrame,
        // Only once something is marked changed: a window at rest lays out, draws and presents
        // nothing.
        WhenChanged,
    };

    // Not owned; it must outlive the service or be replaced first.
    explicit UIService(Renderer* renderer = nullptr) : renderer(renderer) {}

    void SetRenderer(Renderer* value);
    void SetRedraw(Redraw value) { redraw = value; }
    Color clearColor{23, 26, 69, 255};

    EventSystem& Events() { return events; }
    // The commands of the last frame drawn.
    const DrawList& LastFrame() const { return frame; }
    // Frames drawn since the service was made.
    std::size_t FramesDrawn() const { return framesDrawn; }
    // Layouts and frames that changed with nothing marked (drawn every frame only).
    std::size_t UnmarkedChanges() const { return unmarkedChanges; }

    void PollEvents() override;
    void Layout() override;
    void Render() override;

private:
    // Drawn before, and nothing marked changed since.
    bool AtRest() const;
    void ReportUnmarkedChange(std::string_view what);

    Renderer* renderer;
    Redraw redraw = Redraw::EveryFrame;
    EventSystem events;
    DrawList frame;
    DrawList previousFrame;
    std::size_t framesDrawn = 0;
    std::size_t unmarkedChanges = 0;
};

} // namespace engine
