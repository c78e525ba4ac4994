#pragma once
#include <cmath>
#include <concepts>

namespace engine {

// A point, offset or size in a 2D space: Vec2 in design units unless said otherwise, Vec2i in
// whole pixels.
template <typename T>
struct Vector2 {
    T x{};
    T y{};

    constexpr Vector2() = default;
    constexpr Vector2(T x, T y) : x(x), y(y) {}

    // Axis 0 is x, axis 1 is y, so layout and scrolling work one axis at a time in one loop.
    constexpr T& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr const T& operator[](int axis) const { return axis == 0 ? x : y; }

    constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(T factor) const { return {x * factor, y * factor}; }
    constexpr Vector2 operator/(T divisor) const { return {x / divisor, y / divisor}; }
    // Component-wise product, as for scaling a size by a scale.
    constexpr Vector2 Scale(Vector2 other) const { return {x * other.x, y * other.y}; }
    constexpr Vector2& operator+=(Vector2 other) { x += other.x; y += other.y; return *this; }
    constexpr Vector2& operator-=(Vector2 other) { x -= other.x; y -= other.y; return *this; }
    constexpr bool operator==(const Vector2&) const = default;

    T Length() const requires std::floating_point<T> { return std::hypot(x, y); }
    static constexpr Vector2 Lerp(Vector2 from, Vector2 to, T t) requires std::floating_point<T> {
        return from + (to - from) * t;
    }
    static constexpr Vector2 Lerp(Vector2 from, Vector2 to, Vector2 t) requires std::floating_point<T> {
        return {from.x + (to.x - from.x) * t.x, from.y + (to.y - from.y) * t.y};
    }
};

using Vec2 = Vector2<float>;
using Vec2i = Vector2<int>;

} // namespace engine
