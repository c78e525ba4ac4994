#pragma once
#include "engine/core/Component.h"

namespace PTQ {

// Plays the click cue each time its object's button is tapped.
class ButtonSound : public engine::Component {
private:
    void Awake() override;
};

} // namespace PTQ
