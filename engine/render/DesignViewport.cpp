#include "engine/render/DesignViewport.h"
#include <algorithm>

namespace engine {

DesignViewport DesignViewport::Fit(PixelSize output) {
    DesignViewport viewport;
    viewport.output = output;
    viewport.scale = std::max(0.0f, std::min(output.width / DesignWidth, output.height / DesignHeight));
    return viewport;
}

RectF DesignViewport::DesignArea() const {
    if (scale <= 0.0f) return {};
    return {0.0f, 0.0f, output.width / scale, output.height / scale};
}

RectF DesignViewport::ToPixels(const RectF& design) const {
    const PointF corner = ToPixels(PointF{design.x, design.y});
    return {corner.x, corner.y, design.width * scale, design.height * scale};
}

PointF DesignViewport::ToDesign(PointF pixels) const {
    if (scale <= 0.0f) return {};
    return {pixels.x / scale, pixels.y / scale};
}

} // namespace engine
