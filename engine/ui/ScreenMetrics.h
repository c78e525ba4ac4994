#pragma once
#include <optional>
#include <utility>
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"

namespace engine {

// The window as the UI sees it: its size, the design canvas fitted into it, and the safe
// area (the part clear of notches, rounded corners and system bars). The desktop window is
// safe all over; a phone build, or a test, tells the safe rectangle.
class ScreenMetrics {
public:
    static Vec2 WindowSize();
    static Vec2 DesignSize();
    // Window pixels per design unit.
    static float Scale();
    // Height over width: 16:9 portrait is 1.78.
    static float AspectRatio();

    // In window pixels, y down; the whole window unless set. Nothing goes back to the whole window.
    static Rect SafeArea();
    static void SetSafeArea(std::optional<Rect> pixels);
    // The safe area in design units (y up, from the bottom-left).
    static Rect SafeAreaDesign();
    // Anchor minimum and maximum that fit a panel of the root canvas to the safe area.
    static std::pair<Vec2, Vec2> SafeAnchors();
};

} // namespace engine
