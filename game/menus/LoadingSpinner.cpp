#include "game/menus/LoadingSpinner.h"
#include "engine/anim/Ease.h"
#include "engine/anim/LoopType.h"
#include "engine/core/RectTransform.h"

namespace PTQ {

void LoadingSpinner::StartRotating() {
    if (IsRotating()) {
        return;
    }
    // Every pass runs from upright to a full turn, so the loop never jumps.
    transform().SetRotation(0.0f);
    turning = engine::Tween::Rotation(gameObject(), -360.0f, secondsPerTurn)
                  .SetEase(engine::Ease::Linear)
                  .SetLoops(-1, engine::LoopType::Restart)
                  .SetLink(Token());
}

void LoadingSpinner::StopRotating() {
    turning.Kill();
    turning = engine::Tween();
}

} // namespace PTQ
