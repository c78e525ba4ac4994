#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
}

namespace PTQ {

// A bar that grows across its fill area with the progress, never narrower than minSize.
class ProgressBar : public engine::Component {
public:
    engine::RectTransform* barFillArea = nullptr;
    engine::RectTransform* bar = nullptr;
    float minSize = 0.0f;

    // Applied at the end of the frame, once this frame's layout has sized the fill area.
    void SetProgress(float progress);

private:
    engine::Routine ApplyAtEndOfFrame(float progress);

    engine::RoutineHandle applying;
};

} // namespace PTQ
