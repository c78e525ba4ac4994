/*
 * Turns a list of points into a triangle mesh shaped like a rounded band. SetPoints filters the
 * points, may replace them with spline samples through Smooth, and marks the vertices dirty.
 * OnPopulateMesh then reads the stored points and emits a quad for each segment, a filler on the
 * outer side of each bend and a cap at both ends. Caps and rounded corners share PopulateCircle,
 * which fans triangles about a centre.
 */
#include "game/gameplay/UILine.h"
#include <cmath>
#include <numbers>
#include <stdexcept>
#include "engine/core/Log.h"
#include "game/gameplay/CubicSpline.h"

namespace PTQ {

namespace {

// Vectors up to this length count as having no direction.
constexpr float kTinyLength = 0.00001f;

// A near-zero vector gives a zero vector instead of a division by zero, so whatever is built from
// it collapses to a point.
engine::Vec2 Normalized(engine::Vec2 v) {
    const float length = v.Length();
    return length <= kTinyLength ? engine::Vec2{} : v / length;
}

// Counter-clockwise for a positive angle.
engine::Vec2 Turned(engine::Vec2 v, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Positive when b lies counter-clockwise of a: (1, 0) and (0, 1) give 1, swapped they give -1.
float Cross(engine::Vec2 a, engine::Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(engine::Vec2 a, engine::Vec2 b) { return a.x * b.x + a.y * b.y; }

} // namespace

void UILine::SetPoints(std::span<const engine::Vec2> points) {
    linePoints.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Neighbours only are compared, so a stroke that returns to an earlier point keeps both
        // visits.
        if (i == 0 || !(points[i] == points[i - 1])) {
            linePoints.push_back(points[i]);
        }
    }
    // Two points make a straight line, so there is nothing to smooth.
    if (cubicSpline && linePoints.size() >= 3) {
        Smooth();
    }
    SetVerticesDirty();
}

void UILine::Smooth() {
    const int count = static_cast<int>(linePoints.size());
    // The sample count must not fall below the point count. From 0, a stroke of 4 points raises it
    // to 4, and a later stroke of 3 is still sampled at 4.
    if (cubicSplinePoints < count) {
        cubicSplinePoints = count;
    }
    std::vector<float> x;
    std::vector<float> y;
    for (const engine::Vec2 point : linePoints) {
        x.push_back(point.x);
        y.push_back(point.y);
    }
    std::vector<float> xs;
    std::vector<float> ys;
    try {
        CubicSpline::FitParametric(x, y, cubicSplinePoints, xs, ys);
    } catch (const std::exception& error) {
        // A stroke that cannot be smoothed is still drawn, straight.
        engine::Log::Warning(std::string("[UILine] Drawing the stroke unsmoothed: ") + error.what());
        return;
    }
    // The points are replaced only once the fit has succeeded, which is what lets the early return
    // above fall back to the unsmoothed stroke.
    linePoints.clear();
    for (std::size_t i = 0; i < xs.size(); ++i) {
        linePoints.push_back({xs[i], ys[i]});
    }
}

void UILine::OnPopulateMesh(engine::MeshBuilder& builder, const engine::Rect&) {
    builder.Clear();
    const std::vector<engine::Vec2>& p = linePoints;
    if (p.size() < 2) {
        return;
    }
    // The direction points away from the second point, so the half disc bulges outwards. For (0,
    // 0) to (10, 0) the fan runs from (0, -1) through (-1, 0) to (0, 1).
    PopulateCircle(builder, p[0], p[0] - p[1], 180.0f);

    // Vertices stay white: the graphic multiplies in its own colour when it draws.
    bool hasPrevious = false;
    engine::Vec2 previousEnd;
    engine::Vec2 previousOffset;
    engine::Vec2 previousDirection;
    const engine::Color white = engine::Color::White();
    for (std::size_t i = 1; i < p.size(); ++i) {
        // Smoothing can yield equal neighbours, which have no direction. Skipping them leaves the
        // previous values at the last drawn segment, so the next join still fits.
        if (p[i] == p[i - 1]) {
            continue;
        }
        const engine::Vec2 u = Normalized(p[i] - p[i - 1]);
        // The offset is the direction turned 90 degrees clockwise. With thickness 5, the segment
        // (0, 0) to (10, 0) gets offset (0, -5) and the corners (0, 5), (10, 5), (10, -5), (0,
        // -5).
        const engine::Vec2 offset = Normalized({u.y, -u.x}) * thickness;
        const auto v0 = builder.AddVertex(p[i - 1] - offset, white);
        const auto v1 = builder.AddVertex(p[i] - offset, white);
        const auto v2 = builder.AddVertex(p[i] + offset, white);
        const auto v3 = builder.AddVertex(p[i - 1] + offset, white);
        builder.AddQuad(v0, v1, v2, v3);

        if (hasPrevious) {
            const engine::Vec2 endMinus = previousEnd - previousOffset;
            const engine::Vec2 endPlus = previousEnd + previousOffset;
            const engine::Vec2 startMinus = p[i - 1] - offset;
            const engine::Vec2 startPlus = p[i - 1] + offset;
            // The signed turn between the two segments. A counter-clockwise turn opens a wedge on
            // the plus side, a clockwise one on the minus side; the quads overlap on the other.
            // Going from (1, 0) to (0, 1) gives 90 degrees, and the wedge lies between the two
            // plus corners.
            const float theta = std::atan2(Cross(previousDirection, u), Dot(previousDirection, u));
            const float degrees = theta * 180.0f / std::numbers::pi_v<float>;
            if (theta > 0.0f) {
                // A smoothed line closes each bend with one flat triangle, whatever lineRoundness
                // is; an unsmoothed one gets a rounded fan.
                if (cubicSpline) {
                    AddTriangle(builder, startPlus, endPlus, p[i - 1]);
                } else {
                    FillGap(builder, endPlus, startPlus, p[i - 1], degrees);
                }
            } else if (theta < 0.0f) {
                if (cubicSpline) {
                    AddTriangle(builder, endMinus, startMinus, p[i - 1]);
                } else {
                    FillGap(builder, startMinus, endMinus, p[i - 1], degrees);
                }
            }
        }
        hasPrevious = true;
        previousEnd = p[i];
        previousOffset = offset;
        previousDirection = u;
    }

    const std::size_t last = p.size() - 1;
    PopulateCircle(builder, p[last], p[last] - p[last - 1], 180.0f);
}

void UILine::PopulateCircle(engine::MeshBuilder& builder, engine::Vec2 centre, engine::Vec2 direction,
                            float angle) const {
    if (lineRoundness <= 0) {
        return;
    }
    // The sweep starts half the angle counter-clockwise of the direction. A negative angle starts
    // on the other side and sweeps back, covering the same kind of wedge.
    const engine::Vec2 first = Normalized(Turned(direction, angle / 2.0f));
    engine::Vec2 previous = first;
    for (int k = 1; k <= lineRoundness; ++k) {
        // Each rim point is turned from the first one, not from its neighbour, so rounding errors
        // do not build up. An angle of 180 with 6 triangles gives steps of 30 degrees.
        const engine::Vec2 next = Normalized(Turned(first, -static_cast<float>(k) * angle / static_cast<float>(lineRoundness)));
        AddTriangle(builder, centre + previous * thickness, centre + next * thickness, centre);
        previous = next;
    }
}

void UILine::FillGap(engine::MeshBuilder& builder, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 pivot,
                     float angle) const {
    // The midpoint of the two edge ends, seen from the pivot, bisects the wedge. Its length does
    // not matter, as PopulateCircle normalizes it.
    PopulateCircle(builder, pivot, (p1 + p2) / 2.0f - pivot, angle);
}

void UILine::AddTriangle(engine::MeshBuilder& builder, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) const {
    const engine::Color white = engine::Color::White();
    // Triangles share no vertices, so a fan of 6 adds 18.
    builder.AddTriangle(builder.AddVertex(a, white), builder.AddVertex(b, white), builder.AddVertex(c, white));
}

} // namespace PTQ
