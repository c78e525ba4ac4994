#pragma once
#include <algorithm>
#include "engine/core/Vector2.h"

namespace engine {

// An axis-aligned rectangle. x, y is its minimum corner: the top-left where y points down (drawing),
// the bottom-left where it points up (object space).
template <typename T>
struct Rectangle {
    T x{};
    T y{};
    T width{};
    T height{};

    constexpr Vector2<T> Min() const { return {x, y}; }
    constexpr Vector2<T> Max() const { return {x + width, y + height}; }
    constexpr Vector2<T> Size() const { return {width, height}; }
    constexpr Vector2<T> Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Empty() const { return width <= T{} || height <= T{}; }
    // Min edges inclusive, max edges exclusive, so neighbouring rectangles never share a point.
    constexpr bool Contains(Vector2<T> point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }

    // The overlap of two rectangles; empty (zero size) when they do not meet.
    constexpr Rectangle Intersect(const Rectangle& other) const {
        const Vector2<T> min{std::max(x, other.x), std::max(y, other.y)};
        const Vector2<T> max{std::min(Max().x, other.Max().x), std::min(Max().y, other.Max().y)};
        return {min.x, min.y, std::max(T{}, max.x - min.x), std::max(T{}, max.y - min.y)};
    }

    constexpr bool operator==(const Rectangle&) const = default;

    static constexpr Rectangle FromMinMax(Vector2<T> min, Vector2<T> max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
};

using Rect = Rectangle<float>;

} // namespace engine
