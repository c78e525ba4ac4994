#include "engine/ui/ShineEffect.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>
#include "engine/core/FrameChanges.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// The band runs along lines of equal u = x - lean * (y - middle), so a sweep is u moving on.
struct Band {
    float lean;
    float middleY;

    float U(Vec2 point) const { return point.x - lean * (point.y - middleY); }
    Vec2 Between(Vec2 a, Vec2 b, float u) const {
        const float ua = U(a);
        const float t = (u - ua) / (U(b) - ua);
        return a + (b - a) * t;
    }
};

// The part of a convex polygon on one side of the line u = limit (above it, or below it).
std::vector<Vec2> ClipAt(const std::vector<Vec2>& polygon, const Band& band, float limit, bool keepAbove) {
    std::vector<Vec2> kept;
    const auto inside = [&](Vec2 point) { return keepAbove ? band.U(point) >= limit : band.U(point) <= limit; };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 from = polygon[i];
        const Vec2 to = polygon[(i + 1) % polygon.size()];
        if (inside(from))
            kept.push_back(from);
        if (inside(from) != inside(to))
            kept.push_back(band.Between(from, to, limit));
    }
    return kept;
}

} // namespace

ShineEffect::ShineEffect() {
    color = Color{255, 255, 255, 170};
    raycastTarget = false;
}

void ShineEffect::Play(float seconds) {
    Stop();
    if (seconds <= 0.0f || !IsActiveAndEnabled())
        return;
    duration = seconds;
    playing = true;
    sweeping = StartRoutine(Sweep());
}

void ShineEffect::Stop() {
    StopRoutine(sweeping);
    if (playing)
        FrameChanges::Mark();
    playing = false;
    elapsed = 0.0f;
}

float ShineEffect::Progress() const {
    return playing ? std::min(elapsed / duration, 1.0f) : 0.0f;
}

Routine ShineEffect::Sweep() {
    while (elapsed < duration) {
        co_await NextFrame{};
        elapsed += Time::deltaTime;
        FrameChanges::Mark();
    }
    playing = false;
    elapsed = 0.0f;
}

void ShineEffect::OnDisable() {
    // The routine ends with the object; a sweep cut short does not come back half-way.
    playing = false;
    elapsed = 0.0f;
}

void ShineEffect::Draw(DrawList& list, const DrawPlacement& placement, float alpha) {
    const Rect& rect = placement.local;
    const float halfWidth = bandWidth / 2.0f;
    if (!playing || rect.Empty() || halfWidth <= 0.0f || color.a == 0)
        return;
    const Band band{std::tan(slantDegrees * kDegreesToRadians), rect.Center().y};
    const float reach = std::abs(band.lean) * rect.height / 2.0f;
    // From touching the left edge to touching the right one, the band just out of sight at both.
    const float from = rect.x - reach - halfWidth;
    const float to = rect.x + rect.width + reach + halfWidth;
    const float middle = from + (to - from) * Progress();

    const std::vector<Vec2> corners{rect.Min(), {rect.x + rect.width, rect.y}, rect.Max(), {rect.x, rect.y + rect.height}};
    std::vector<MeshVertex> vertices;
    std::vector<std::int32_t> indices;
    // Two halves, each fading linearly from the middle, so every triangle shades true.
    for (const float side : {-1.0f, 1.0f}) {
        const float edge = middle + side * halfWidth;
        std::vector<Vec2> half = ClipAt(corners, band, std::min(middle, edge), true);
        half = ClipAt(half, band, std::max(middle, edge), false);
        if (half.size() < 3)
            continue;
        const auto first = static_cast<std::int32_t>(vertices.size());
        for (const Vec2 point : half) {
            const float weight = std::clamp(1.0f - std::abs(band.U(point) - middle) / halfWidth, 0.0f, 1.0f);
            Color shade = color;
            shade.a = static_cast<std::uint8_t>(std::lround(color.a * weight));
            vertices.push_back({placement.ToDraw(point), shade, {}});
        }
        for (std::int32_t i = 1; i + 1 < static_cast<std::int32_t>(half.size()); ++i) {
            indices.insert(indices.end(), {first, first + i, first + i + 1});
        }
    }
    if (indices.empty())
        return;
    list.Mesh(std::move(vertices), std::move(indices)).alpha = alpha;
}

} // namespace engine
