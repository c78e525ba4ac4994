#pragma once
#include "engine/core/Component.h"
#include "engine/ui/DragHandler.h"

namespace PTQ {

// Sits on a switch's knob and takes the drags that start on it, so a list around the switch
// does not scroll when the player grabs the knob.
class ToggleSliderHandle : public engine::Component, public engine::DragHandler {
public:
    void OnBeginDrag(const engine::PointerEvent& event) override { (void)event; }
    void OnDrag(const engine::PointerEvent& event) override { (void)event; }
    void OnEndDrag(const engine::PointerEvent& event) override { (void)event; }
};

} // namespace PTQ
