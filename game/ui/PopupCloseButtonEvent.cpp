/*
 * While enabled, listens for taps on the Button of its own object and logs them under the popup's
 * id; it only reports and closes nothing itself.
 */
#include "game/ui/PopupCloseButtonEvent.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/GameEvents.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupManager.h"

namespace PTQ {

void PopupCloseButtonEvent::OnEnable() {
    if (engine::Button* button = GetComponent<engine::Button>()) {
        // The returned handle is kept because OnDisable needs it to remove exactly this listener.
        listener = button->onClick.AddListener(Token(), [this] { OnClicked(); });
    }
}

void PopupCloseButtonEvent::OnDisable() {
    if (engine::Button* button = GetComponent<engine::Button>()) {
        button->onClick.RemoveListener(listener);
    }
}

void PopupCloseButtonEvent::OnClicked() {
    GameEvents::TextParameters parameters;
    // Without a popup manager the name is empty, and the event is still sent.
    parameters.Set("popup_name", PopupManager::NameForButtonOf(GetComponentInParent<Popup>(true)));
    parameters.Set("button_name", std::string("button_close"));
    GameEvents::LogAnalyticsEvent("popup_button_clicked", parameters);
}

} // namespace PTQ
