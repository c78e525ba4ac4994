#pragma once
#include <span>
#include <vector>
#include "engine/core/Vector2.h"
#include "engine/ui/Mesh.h"

namespace PTQ {

// The finger's stroke across the letter wheel: a band of constant width through the given
// points, with rounded ends and corners, optionally smoothed by a cubic spline. Points are in
// the line's own space, which is the wheel's (the line sits at its origin, unscaled).
class UILine : public engine::Mesh {
public:
    // A stroke is drawn over the letters and must never take the finger from them.
    UILine() { raycastTarget = false; }

    // Half the band's width, and the radius of its rounded parts.
    float thickness = 0.0f;
    // Triangles per rounded part; 0 draws none.
    int lineRoundness = 0;
    bool cubicSpline = false;
    // Points a smoothed line is resampled to; grows to the longest stroke seen, never shrinks.
    int cubicSplinePoints = 0;

    // Replaces the points (a point equal to the one before it is dropped) and rebuilds the mesh.
    void SetPoints(std::span<const engine::Vec2> points);
    const std::vector<engine::Vec2>& LinePoints() const { return linePoints; }

protected:
    void OnPopulateMesh(engine::MeshBuilder& builder, const engine::Rect& rect) override;

private:
    // A fan of lineRoundness triangles about centre, spanning the angle (degrees)
    // symmetrically about the direction.
    void PopulateCircle(engine::MeshBuilder& builder, engine::Vec2 centre, engine::Vec2 direction, float angle) const;
    // Fills the corner at pivot between the band edges ending at p1 and p2.
    void FillGap(engine::MeshBuilder& builder, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 pivot, float angle) const;
    void AddTriangle(engine::MeshBuilder& builder, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) const;
    void Smooth();

    std::vector<engine::Vec2> linePoints;
};

} // namespace PTQ
