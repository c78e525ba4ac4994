#include "game/core/InputHandler.h"
#include "engine/input/Input.h"
#include "game/core/GameEvents.h"

namespace PTQ {

// A tap can press and release within one frame; the release is reported first.
void InputHandler::Update() {
    if (engine::Input::PointerReleasedThisFrame()) {
        GameEvents::RegisterAnyInput(false);
    }
    if (engine::Input::PointerPressedThisFrame()) {
        GameEvents::RegisterAnyInput(true);
    }
}

} // namespace PTQ
