#pragma once
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"

namespace PTQ {

// Turns its object steadily, clockwise, while something is loading.
class LoadingSpinner : public engine::Component {
public:
    float secondsPerTurn = 1.2f;

    // Starting again while it turns changes nothing.
    void StartRotating();
    void StopRotating();
    bool IsRotating() const { return turning.IsActive(); }

private:
    engine::Tween turning;
};

} // namespace PTQ
