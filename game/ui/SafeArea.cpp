/*
 * Converts the safe rectangle from window pixels to anchor fractions of the window, so that the
 * panel's anchors follow its edges.
 */
#include "game/ui/SafeArea.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScreenMetrics.h"

namespace PTQ {

void SafeArea::Awake() {
    ApplySafeArea(engine::ScreenMetrics::SafeArea(), true, true);
}

void SafeArea::ApplySafeArea(engine::Rect area, bool top, bool bottom) {
    if (area == lastSafeArea) {
        return;
    }
    lastSafeArea = area;
    const engine::Vec2 screen = engine::ScreenMetrics::WindowSize();
    // A window without a size would make the divisions below meaningless.
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return;
    }
    // The safe rectangle is y down; anchors are y up from the bottom.
    engine::Vec2 min{area.x / screen.x, (screen.y - area.y - area.height) / screen.y};
    // In a 1000 by 2000 window, a safe area with y 100 and height 1800 gives min.y 0.05 and max.y
    // 0.95.
    engine::Vec2 max{(area.x + area.width) / screen.x, (screen.y - area.y) / screen.y};
    // An edge that is switched off goes all the way to the screen border.
    if (!top) {
        max.y = 1.0f;
    }
    if (!bottom) {
        min.y = 0.0f;
    }
    engine::RectTransform& target = panel != nullptr ? *panel : transform();
    target.SetAnchors(min, max);
}

} // namespace PTQ
