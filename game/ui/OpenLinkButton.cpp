/*
 * Opens a link when the button on the same object is tapped. The link is read at the tap, so it
 * may be set after Start.
 */
#include "game/ui/OpenLinkButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"

namespace PTQ {

void OpenLinkButton::Start() {
    engine::Button* button = GetComponent<engine::Button>();
    if (button == nullptr) {
        engine::Log::Warning("[OpenLinkButton] No Button on " + gameObject().Name());
        return;
    }
    button->onClick.AddListener(Token(), [this] { engine::Device::OpenUrl(url); });
}

} // namespace PTQ
