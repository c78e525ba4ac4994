#pragma once

namespace engine {

// A point or offset in design units (or pixels where a name says so).
struct PointF {
    float x = 0.0f;
    float y = 0.0f;

    friend PointF operator+(PointF a, PointF b) { return {a.x + b.x, a.y + b.y}; }
    friend PointF operator-(PointF a, PointF b) { return {a.x - b.x, a.y - b.y}; }
    friend PointF operator*(PointF a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(PointF, PointF) = default;
};

} // namespace engine
