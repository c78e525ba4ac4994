/*
 * Answers questions about the window from ScreenSpace and one stored safe rectangle. That
 * rectangle is kept in window pixels as given and cut to the current window on each read.
 * SafeAreaDesign converts the result to design units, and SafeAnchors divides that by the canvas
 * size.
 */
#include "engine/ui/ScreenMetrics.h"
#include <algorithm>
#include "engine/core/ScreenSpace.h"

namespace engine {

namespace {

std::optional<Rect>& SafePixels() {
    static std::optional<Rect> safe;
    return safe;
}

} // namespace

Vec2 ScreenMetrics::WindowSize() {
    return ScreenSpace::WindowSize();
}

Vec2 ScreenMetrics::DesignSize() {
    return ScreenSpace::DesignRect().Size();
}

float ScreenMetrics::Scale() {
    return ScreenSpace::Scale();
}

float ScreenMetrics::AspectRatio() {
    const Vec2 window = WindowSize();
    // A window without width gives 0 instead of a division by zero.
    return window.x > 0.0f ? window.y / window.x : 0.0f;
}

Rect ScreenMetrics::SafeArea() {
    const Vec2 window = WindowSize();
    const Rect whole{0.0f, 0.0f, window.x, window.y};
    if (!SafePixels())
        return whole;
    // A safe area reported larger than the window (a stale value after a resize) is cut to it.
    const Rect& safe = *SafePixels();
    const Vec2 min{std::clamp(safe.x, 0.0f, window.x), std::clamp(safe.y, 0.0f, window.y)};
    // Clamping from min upwards keeps the size from going negative: in a window 1000 wide, x 50
    // with width 1200 ends at 1000.
    const Vec2 max{std::clamp(safe.x + safe.width, min.x, window.x), std::clamp(safe.y + safe.height, min.y, window.y)};
    return Rect::FromMinMax(min, max);
}

void ScreenMetrics::SetSafeArea(std::optional<Rect> pixels) {
    SafePixels() = pixels;
}

Rect ScreenMetrics::SafeAreaDesign() {
    const Rect safe = SafeArea();
    // Window y runs down from the top, design y up from the bottom.
    const Vec2 a = ScreenSpace::ScreenToDesign({safe.x, safe.y + safe.height});
    const Vec2 b = ScreenSpace::ScreenToDesign({safe.x + safe.width, safe.y});
    return Rect::FromMinMax(a, b);
}

std::pair<Vec2, Vec2> ScreenMetrics::SafeAnchors() {
    const Rect safe = SafeAreaDesign();
    const Vec2 design = DesignSize();
    if (design.x <= 0.0f || design.y <= 0.0f)
        return {{0.0f, 0.0f}, {1.0f, 1.0f}};
    // On a canvas 1920 high, a safe area from 96 to 1824 gives vertical anchors 0.05 and 0.95.
    return {{safe.x / design.x, safe.y / design.y},
            {(safe.x + safe.width) / design.x, (safe.y + safe.height) / design.y}};
}

} // namespace engine
