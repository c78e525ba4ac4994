#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace PTQ {

// Tells the scene when a finger starts and stops rubbing the scratch cover on its object, for
// whatever the card wires to it (the scratching sound).
class ScratchEvents : public engine::Component {
public:
    engine::UIEvent<> OnDragStarted;
    engine::UIEvent<> OnDragEnded;

private:
    void Awake() override;
};

} // namespace PTQ
