#include "game/ui/ProgressRing.h"
#include <algorithm>
#include "engine/core/RectTransform.h"

namespace PTQ {

void ProgressRing::Awake() {
    SetProgress(0.0f);
}

void ProgressRing::SetProgress(float progress) {
    const float clamped = std::clamp(progress, 0.0f, 1.0f);
    // Clockwise from the top, so the angles are negative.
    if (firstHalf != nullptr) {
        firstHalf->SetRotation(-360.0f * std::min(clamped, 0.5f));
    }
    if (secondHalf != nullptr) {
        secondHalf->SetRotation(-360.0f * std::max(clamped - 0.5f, 0.0f));
    }
}

} // namespace PTQ
