#pragma once
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"

namespace engine {

// The spaces positions live in:
// - screen: window pixels, origin at the top-left, y down (as input and screenshots see them);
// - design: the canvas the UI is laid out on, origin at the bottom-left, y up. It is the
//   reference 1080x1920 scaled to fit the window and extended along the longer side, so it
//   always fills the window exactly;
// - world: design units / 192, origin at the centre of the canvas, y up.
class ScreenSpace {
public:
    static constexpr Vec2 referenceSize{1080.0f, 1920.0f};
    static constexpr Vec2 defaultWindowSize{540.0f, 960.0f};
    static constexpr float designUnitsPerWorldUnit = 192.0f;

    // Changes the window; every root object is told if its size changes.
    static void SetWindowSize(Vec2 pixels);
    static Vec2 WindowSize();
    // Window pixels per design unit.
    static float Scale();
    // The design canvas in design units: {0, 0, width, height}.
    static Rect DesignRect();

    static Vec2 ScreenToDesign(Vec2 screen);
    static Vec2 DesignToScreen(Vec2 design);
    static Vec2 DesignToWorld(Vec2 design);
    static Vec2 WorldToDesign(Vec2 world);
};

} // namespace engine
