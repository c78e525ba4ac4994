#pragma once
#include "engine/core/Component.h"

namespace PTQ {

// Relays every press and release of the first finger as the any-input event, so idle timers
// can treat any touch as player activity.
class InputHandler : public engine::Component {
private:
    void Update() override;
};

} // namespace PTQ
