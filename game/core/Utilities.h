#pragma once
#include <optional>
#include <utility>
#include "engine/core/Vector2.h"

namespace engine {
class Canvas;
class RectTransform;
}

namespace PTQ {

// General helpers: wall-clock milliseconds, the cubic eases of the tween component, swapping,
// and finding where UI rectangles sit relative to one another.
class Utilities {
public:
    // Milliseconds since 1970-01-01 UTC on the calendar clock, fraction kept.
    static double SystemTimeInMilliseconds();
    static float EaseIn(float t) { return t * t * t; }
    static float EaseOut(float t) {
        const float rest = 1.0f - t;
        return 1.0f - rest * rest * rest;
    }
    template <typename T>
    static void SwapValue(T& first, T& second) {
        std::swap(first, second);
    }

    // The first canvas on the transform's object or above it, or none.
    static engine::Canvas* GetCanvas(const engine::RectTransform& transform);
    // The pivot of `from`, carried through screen space into `to`'s own space (measured from its
    // pivot); nothing when `to` is squashed flat.
    static std::optional<engine::Vec2> SwitchToRectTransform(const engine::RectTransform& from,
                                                             const engine::RectTransform& to);
};

} // namespace PTQ
