#pragma once
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"

namespace engine {

// The design resolution (1080x1920 portrait) fitted into an output: scaled uniformly so it
// fits, and the design canvas extended along the longer side so it fills the output, as the
// layout's screen space does. Design (0, 0) is the output's top-left corner.
class DesignViewport {
public:
    static constexpr float DesignWidth = 1080.0f;
    static constexpr float DesignHeight = 1920.0f;

    DesignViewport() = default;
    static DesignViewport Fit(Vec2i output);

    float Scale() const { return scale; }
    Vec2i Output() const { return output; }
    // The design canvas in design units: the reference size extended to the output's aspect.
    Rect DesignArea() const;

    Vec2 ToPixels(Vec2 design) const { return {design.x * scale, design.y * scale}; }
    Rect ToPixels(const Rect& design) const;
    // Window pixels (a pointer position) to design units.
    Vec2 ToDesign(Vec2 pixels) const;

private:
    Vec2i output{540, 960};
    float scale = 0.5f;
};

} // namespace engine
