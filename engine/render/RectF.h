#pragma once
#include <algorithm>
#include "engine/render/PointF.h"

namespace engine {

// An axis-aligned rectangle: top-left corner and size, y pointing down.
struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    PointF Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Empty() const { return width <= 0.0f || height <= 0.0f; }
    bool Contains(PointF p) const { return p.x >= x && p.y >= y && p.x < Right() && p.y < Bottom(); }

    // The overlap of two rectangles; empty (zero size) when they do not meet.
    RectF Intersect(const RectF& other) const {
        const float left = std::max(x, other.x);
        const float top = std::max(y, other.y);
        const float right = std::min(Right(), other.Right());
        const float bottom = std::min(Bottom(), other.Bottom());
        return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }

    friend bool operator==(const RectF&, const RectF&) = default;
};

} // namespace engine
