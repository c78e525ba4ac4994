#include "engine/render/ShapeMask.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <utility>

namespace engine {
namespace {

// Signed distance in pixels from p (relative to the centre) to the shape's edge; negative inside.
float RoundedBoxDistance(float px, float py, float halfWidth, float halfHeight, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(halfWidth, halfHeight));
    const float qx = std::abs(px) - (halfWidth - radius);
    const float qy = std::abs(py) - (halfHeight - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A close approximation of the distance to an ellipse, exact on the axes and for circles.
float EllipseDistance(float px, float py, float a, float b) {
    if (a <= 0.0f || b <= 0.0f) return 1.0f;
    const float k0 = std::hypot(px / a, py / b);
    const float k1 = std::hypot(px / (a * a), py / (b * b));
    if (k1 == 0.0f) return -std::min(a, b);
    return k0 * (k0 - 1.0f) / k1;
}

float Coverage(const ShapeMask& mask, float px, float py, float inset) {
    const float halfWidth = mask.width * 0.5f - inset;
    const float halfHeight = mask.height * 0.5f - inset;
    if (halfWidth <= 0.0f || halfHeight <= 0.0f) return 0.0f;
    float distance = 0.0f;
    switch (mask.kind) {
    case DrawShape::Kind::Rectangle: distance = RoundedBoxDistance(px, py, halfWidth, halfHeight, 0.0f); break;
    case DrawShape::Kind::RoundedRectangle:
        distance = RoundedBoxDistance(px, py, halfWidth, halfHeight, mask.radius - inset);
        break;
    case DrawShape::Kind::Circle: distance = EllipseDistance(px, py, halfWidth, halfHeight); break;
    }
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// The columns of a row (py from the centre) whose pixels lie wholly inside the shape inset by
// inset, as [begin, end); found with a margin, so every pixel in it has coverage 1.
std::pair<int, int> InteriorColumns(const ShapeMask& mask, float py, float inset) {
    const float halfWidth = mask.width * 0.5f - inset;
    const float halfHeight = mask.height * 0.5f - inset;
    const float dy = std::abs(py);
    float reach = -1.0f; // how far from the centre, across, the row is certainly inside
    if (mask.kind == DrawShape::Kind::Circle) {
        constexpr float Margin = 1.0f;
        const float a = halfWidth - Margin;
        const float b = halfHeight - Margin;
        if (a > 0.0f && b > 0.0f && dy < b) reach = a * std::sqrt(1.0f - (dy / b) * (dy / b));
    } else if (dy <= halfHeight - 0.5f) {
        const float radius = mask.kind == DrawShape::Kind::RoundedRectangle
                                 ? std::clamp(mask.radius - inset, 0.0f, std::min(halfWidth, halfHeight))
                                 : 0.0f;
        reach = halfWidth - 0.5f;
        if (dy > halfHeight - radius) {
            const float intoCorner = dy - (halfHeight - radius);
            const float inner = radius - 0.5f;
            reach = halfWidth - radius + (intoCorner < inner ? std::sqrt(inner * inner - intoCorner * intoCorner) : 0.0f);
        }
    }
    if (reach < 0.0f) return {0, 0};
    const float center = mask.width * 0.5f - 0.5f;
    return {static_cast<int>(std::ceil(center - reach)), static_cast<int>(std::floor(center + reach)) + 1};
}

// The gradient's colour at t (0..1 along it), its stops evenly spread.
Color GradientAt(const Gradient& gradient, float t) {
    const std::size_t spans = gradient.colors.size() - 1;
    const float position = std::clamp(t, 0.0f, 1.0f) * spans;
    const std::size_t index = std::min(static_cast<std::size_t>(position), spans - 1);
    const float f = position - index;
    const Color& a = gradient.colors[index];
    const Color& b = gradient.colors[index + 1];
    const auto mix = [f](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>(std::lround(from + (to - from) * f));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

std::string GradientKey(const Gradient& gradient) {
    if (!gradient.Active()) return {};
    std::string key = gradient.direction == Gradient::Direction::Vertical ? ":v" : ":h";
    for (const Color& c : gradient.colors) key += fmt::format(":{:02x}{:02x}{:02x}{:02x}", c.r, c.g, c.b, c.a);
    return key;
}

} // namespace

std::string ShapeMask::Key() const {
    return fmt::format("shape:{}:{}x{}:r{:.2f}:i{:.2f}:{}", static_cast<int>(kind), width, height, radius, inset,
                       ring ? "ring" : "fill") +
           GradientKey(gradient);
}

std::string ShapeMask::Family() const {
    // Fine enough that a stand-in's corners are off by under a pixel in a hundred.
    constexpr float kSteps = 64.0f;
    const float side = static_cast<float>(std::max(1, std::min(width, height)));
    std::string family = fmt::format("shape:{}:r{}:i{}:{}", static_cast<int>(kind), std::lround(radius / side * kSteps),
                                     std::lround(inset / side * kSteps), ring ? "ring" : "fill");
    return family + GradientKey(gradient);
}

std::vector<std::uint32_t> ShapeMask::Rasterize() const {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0));
    if (pixels.empty()) return pixels;
    // The colour depends on one axis only: a horizontal gradient's colours are worked out once
    // per column, a vertical one's once per row.
    const bool vertical = gradient.direction == Gradient::Direction::Vertical;
    std::vector<Color> columnColors(static_cast<std::size_t>(width), Color::White());
    if (gradient.Active() && !vertical) {
        for (int x = 0; x < width; ++x) columnColors[x] = GradientAt(gradient, (x + 0.5f) / width);
    }
    const auto pack = [](Color color, float coverage) {
        const auto alpha = static_cast<std::uint32_t>(std::lround(coverage * color.a));
        return (alpha << 24) | (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
    };
    for (int y = 0; y < height; ++y) {
        if (gradient.Active() && vertical) {
            std::fill(columnColors.begin(), columnColors.end(), GradientAt(gradient, (y + 0.5f) / height));
        }
        const float py = y + 0.5f - height * 0.5f;
        // Inside this span the answer is known: a fill is whole there, a ring's hole is empty.
        const auto [spanBegin, spanEnd] = InteriorColumns(*this, py, inset);
        std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
        const int interiorBegin = std::clamp(spanBegin, 0, width);
        const int interiorEnd = std::clamp(spanEnd, interiorBegin, width);
        for (int x = interiorBegin; x < interiorEnd; ++x) row[x] = pack(columnColors[x], ring ? 0.0f : 1.0f);
        const auto edge = [&](int x) {
            const float px = x + 0.5f - width * 0.5f;
            float coverage = Coverage(*this, px, py, ring ? 0.0f : inset);
            if (ring) coverage = std::max(0.0f, coverage - Coverage(*this, px, py, inset));
            row[x] = pack(columnColors[x], coverage);
        };
        for (int x = 0; x < interiorBegin; ++x) edge(x);
        for (int x = interiorEnd; x < width; ++x) edge(x);
    }
    return pixels;
}

} // namespace engine
