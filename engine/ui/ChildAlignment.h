#pragma once

namespace engine {

// Where a layout puts its children when they do not fill it.
enum class ChildAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0 at the leading edge (left, top), 0.5 centred, 1 at the trailing edge (right, bottom).
constexpr float AlignmentOnAxis(ChildAlignment alignment, int axis) {
    const int index = static_cast<int>(alignment);
    return (axis == 0 ? index % 3 : index / 3) * 0.5f;
}

} // namespace engine
