#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "engine/render/DrawList.h"

namespace engine {

// The coverage of a drawn shape at a pixel size, as RGBA whose alpha is the anti-aliased
// coverage: white, for a tint to colour it, or the gradient's colours baked in. Inset shrinks the shape by that
// many pixels on every side (the fill inside an outline); a ring is the band between the
// full shape and the inset one (the outline itself).
struct ShapeMask {
    DrawShape::Kind kind = DrawShape::Kind::Rectangle;
    int width = 0;
    int height = 0;
    float radius = 0.0f;
    float inset = 0.0f;
    bool ring = false;
    Gradient gradient;

    // Identifies the mask in the texture cache.
    std::string Key() const;
    // The same shape at any nearby size: corners and outline as parts of the shorter side, so
    // a shape scaling up or down stays in one family.
    std::string Family() const;
    // Rows top first, pixels packed 0xAARRGGBB.
    std::vector<std::uint32_t> Rasterize() const;
};

} // namespace engine
