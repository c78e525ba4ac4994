/*
 * Builds, composes and inverts 2D affine maps.
 */
#include "engine/core/Affine2D.h"
#include <cmath>
#include <numbers>

namespace engine {

Affine2D Affine2D::Rotation(float degrees) {
    // 90 degrees takes (1, 0) to (0, 1), up to rounding.
    const double radians = degrees * std::numbers::pi / 180.0;
    const float cosine = static_cast<float>(std::cos(radians));
    const float sine = static_cast<float>(std::sin(radians));
    return {cosine, sine, -sine, cosine, 0, 0};
}

Affine2D Affine2D::operator*(const Affine2D& inner) const {
    return {
        a * inner.a + c * inner.b,
        b * inner.a + d * inner.b,
        a * inner.c + c * inner.d,
        b * inner.c + d * inner.d,
        a * inner.tx + c * inner.ty + tx,
        b * inner.tx + d * inner.ty + ty,
    };
}

std::optional<Affine2D> Affine2D::Inverse() const {
    const float determinant = Determinant();
    // Dividing by a determinant this close to zero would give huge or infinite entries.
    if (std::fabs(determinant) < 1e-9f) {
        return std::nullopt;
    }
    const float inv = 1.0f / determinant;
    Affine2D result{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // The offset is undone through the inverted linear part: scale 2 with offset 6 inverts to
    // scale 0.5 with offset -3.
    result.tx = -(result.a * tx + result.c * ty);
    result.ty = -(result.b * tx + result.d * ty);
    return result;
}

} // namespace engine
