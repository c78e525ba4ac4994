#pragma once
#include <utility>

namespace PTQ {

// General helpers: wall-clock milliseconds, the cubic eases of the tween component, swapping.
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
};

} // namespace PTQ
