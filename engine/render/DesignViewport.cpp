#include "engine/render/DesignViewport.h"
#include <algorithm>

namespace engine {

DesignViewport DesignViewport::Fit(PixelSize output) {
    DesignViewport viewport;
    viewport.output = output;
    viewport.scale = std::max(0.0f, std::min(output.width / DesignWidth, output.height / DesignHeight));
    viewport.offset = {(output.width - DesignWidth * viewport.scale) * 0.5f,
                       (output.height - DesignHeight * viewport.scale) * 0.5f};
    return viewport;
}

RectF DesignViewport::DesignArea() const {
    return {offset.x, offset.y, DesignWidth * scale, DesignHeight * scale};
}

RectF DesignViewport::ToPixels(const RectF& design) const {
    const PointF corner = ToPixels(PointF{design.x, design.y});
    return {corner.x, corner.y, design.width * scale, design.height * scale};
}

PointF DesignViewport::ToDesign(PointF pixels) const {
    if (scale <= 0.0f) return {};
    return {(pixels.x - offset.x) / scale, (pixels.y - offset.y) / scale};
}

} // namespace engine
