#include "engine/ui/Graphic.h"
#include <algorithm>
#include <cmath>
#include "engine/core/FrameChanges.h"
#include "engine/core/RectTransform.h"

namespace engine {

void Graphic::SetAlpha(float alpha) {
    FrameChanges::Assign(color.a, static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)));
}

bool Graphic::HitTest(Vec2 local) const {
    const Rect rect = transform().GetRect();
    // Inclusive on every edge: a tap on the border of a button still counts.
    return local.x >= rect.x && local.x <= rect.x + rect.width && local.y >= rect.y && local.y <= rect.y + rect.height;
}

} // namespace engine
