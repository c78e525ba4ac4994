#pragma once
#include "engine/render/PixelSize.h"
#include "engine/render/PointF.h"
#include "engine/render/RectF.h"

namespace engine {

// The design resolution (1080x1920 portrait) fitted into an output: scaled uniformly so it
// fits, and the design canvas extended along the longer side so it fills the output, as the
// layout's screen space does. Design (0, 0) is the output's top-left corner.
class DesignViewport {
public:
    static constexpr float DesignWidth = 1080.0f;
    static constexpr float DesignHeight = 1920.0f;

    DesignViewport() = default;
    static DesignViewport Fit(PixelSize output);

    float Scale() const { return scale; }
    PixelSize Output() const { return output; }
    // The design canvas in design units: the reference size extended to the output's aspect.
    RectF DesignArea() const;

    PointF ToPixels(PointF design) const { return {design.x * scale, design.y * scale}; }
    RectF ToPixels(const RectF& design) const;
    // Window pixels (a pointer position) to design units.
    PointF ToDesign(PointF pixels) const;

private:
    PixelSize output{540, 960};
    float scale = 0.5f;
};

} // namespace engine
