#pragma once
#include "engine/core/Component.h"

namespace PTQ {

// Hands the splash over to the "Game" scene on its first frame, loading it in the background.
// The splash sequence takes this job over when it arrives.
class SplashHandOff : public engine::Component {
private:
    void Start() override;
};

} // namespace PTQ
