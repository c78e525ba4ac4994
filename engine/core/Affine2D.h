#pragma once
#include <optional>
#include "engine/core/Vector2.h"

namespace engine {

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine2D Identity() { return {}; }
    static Affine2D Translation(Vec2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
    static Affine2D Scaling(Vec2 factor) { return {factor.x, 0, 0, factor.y, 0, 0}; }
    static Affine2D Rotation(float degrees);

    Vec2 Apply(Vec2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    Vec2 ApplyVector(Vec2 vector) const { return {a * vector.x + c * vector.y, b * vector.x + d * vector.y}; }
    // this after inner: (this * inner)(p) == this(inner(p)).
    Affine2D operator*(const Affine2D& inner) const;
    float Determinant() const { return a * d - b * c; }
    // Nothing when the map squashes the plane flat (a card seen edge-on).
    std::optional<Affine2D> Inverse() const;
};

} // namespace engine
