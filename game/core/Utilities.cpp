/*
 * Stateless helpers that read the calendar clock, search upwards for a canvas and convert a
 * position between two UI rectangles.
 */
#include "game/core/Utilities.h"
#include <chrono>
#include "engine/core/CalendarClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace PTQ {

double Utilities::SystemTimeInMilliseconds() {
    const auto sinceEpoch = engine::CalendarClock::Now().time_since_epoch();
    // Counting in double keeps the part below a millisecond: 1,234,567 microseconds become
    // 1234.567.
    return std::chrono::duration<double, std::milli>(sinceEpoch).count();
}

engine::Canvas* Utilities::GetCanvas(const engine::RectTransform& transform) {
    // With nested canvases this returns the nearest one, not the outermost.
    for (const engine::GameObject* object = &transform.gameObject(); object != nullptr; object = object->Parent()) {
        if (engine::Canvas* canvas = object->GetComponent<engine::Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

std::optional<engine::Vec2> Utilities::SwitchToRectTransform(const engine::RectTransform& from,
                                                             const engine::RectTransform& to) {
    // Going through screen space means the two rectangles need not share a parent.
    return to.ScreenToLocal(from.LocalToScreen({0.0f, 0.0f}));
}

} // namespace PTQ
