/*
 * Finds the one scale that fits the design size into an output and converts areas and points
 * between design units and pixels with it.
 */
#include "engine/render/DesignViewport.h"
#include <algorithm>

namespace engine {

DesignViewport DesignViewport::Fit(Vec2i output) {
    DesignViewport viewport;
    viewport.output = output;
    // The smaller ratio wins: 1080x2400 gives min(1, 1.25) = 1 and a canvas of 1080x2400 units. An
    // output without area gives 0, which the conversions back to design units test before
    // dividing.
    viewport.scale = std::max(0.0f, std::min(output.x / DesignWidth, output.y / DesignHeight));
    return viewport;
}

Rect DesignViewport::DesignArea() const {
    if (scale <= 0.0f) return {};
    return {0.0f, 0.0f, output.x / scale, output.y / scale};
}

Rect DesignViewport::ToPixels(const Rect& design) const {
    const Vec2 corner = ToPixels(design.Min());
    return {corner.x, corner.y, design.width * scale, design.height * scale};
}

Vec2 DesignViewport::ToDesign(Vec2 pixels) const {
    if (scale <= 0.0f) return {};
    return {pixels.x / scale, pixels.y / scale};
}

} // namespace engine
