/*
 * Hooks the click cue onto the button found on the same object at Awake. Without a button it logs
 * a warning and stays silent.
 */
#include "game/ui/ButtonSound.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/sound/SoundHandler.h"

namespace PTQ {

void ButtonSound::Awake() {
    engine::Button* button = GetComponent<engine::Button>();
    if (button == nullptr) {
        engine::Log::Warning("[ButtonSound] No Button on " + gameObject().Name());
        return;
    }
    button->onClick.AddListener(Token(), [] { SoundHandler::PlaySound(SoundType::BTN_CLICK); });
}

} // namespace PTQ
