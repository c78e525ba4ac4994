#pragma once
#include "engine/render/PixelSize.h"
#include "engine/render/PointF.h"
#include "engine/render/RectF.h"

namespace engine {

// The design resolution (1080x1920 portrait) fitted into an output: scaled uniformly and
// centred, with bars on the two sides that the aspect leaves over (letterbox).
class DesignViewport {
public:
    static constexpr float DesignWidth = 1080.0f;
    static constexpr float DesignHeight = 1920.0f;

    DesignViewport() = default;
    static DesignViewport Fit(PixelSize output);

    float Scale() const { return scale; }
    PointF Offset() const { return offset; }
    PixelSize Output() const { return output; }
    // The output pixels the design area covers.
    RectF DesignArea() const;

    PointF ToPixels(PointF design) const { return {offset.x + design.x * scale, offset.y + design.y * scale}; }
    RectF ToPixels(const RectF& design) const;
    // Window pixels (a pointer position) to design units.
    PointF ToDesign(PointF pixels) const;

private:
    PixelSize output{540, 960};
    float scale = 0.5f;
    PointF offset;
};

} // namespace engine
