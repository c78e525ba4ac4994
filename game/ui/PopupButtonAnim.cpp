/*
 * Ties a button's scale to its popup's show and hide events. It starts at zero in Awake, grows
 * when the popup has finished opening, and drops back to zero once the popup is put away, ready
 * for the next showing. Taps are logged separately and need no popup.
 */
#include "game/ui/PopupButtonAnim.h"
#include <string>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupManager.h"

namespace PTQ {

void PopupButtonAnim::Awake() {
    popup = GetComponentInParent<Popup>(true);
    if (popup != nullptr) {
        // The popup may be destroyed before this button; later uses of the pointer check this
        // token first.
        popupToken = popup->Token();
        popup->OnPopupShowCompleted.Add(this, &PopupButtonAnim::OnPopupShowCompleted);
        popup->OnPopupHideCompleted.Add(this, &PopupButtonAnim::OnPopupHideCompleted);
    }
    transform().SetLocalScale({0.0f, 0.0f});
    if (engine::Button* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener(Token(), [this] { OnClicked(); });
    }
}

void PopupButtonAnim::OnDestroy() {
    if (popup != nullptr && popupToken.Alive()) {
        // The events hold a pointer to this button, so leaving them subscribed would call into a
        // destroyed object.
        popup->OnPopupShowCompleted.Remove(this, &PopupButtonAnim::OnPopupShowCompleted);
        popup->OnPopupHideCompleted.Remove(this, &PopupButtonAnim::OnPopupHideCompleted);
    }
}

void PopupButtonAnim::OnPopupShowCompleted() {
    // Stops a scale tween still running, so two do not drive the same button; growth then restarts
    // from zero and takes a quarter of a second.
    engine::Tween::Kill(gameObject());
    transform().SetLocalScale({0.0f, 0.0f});
    engine::Tween::Scale(gameObject(), 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
}

void PopupButtonAnim::OnPopupHideCompleted() {
    engine::Tween::Kill(gameObject());
    transform().SetLocalScale({0.0f, 0.0f});
}

void PopupButtonAnim::OnClicked() {
    const engine::Text* label = GetComponentInChildren<engine::Text>(true);
    GameEvents::TextParameters parameters;
    parameters.Set("popup_name", PopupManager::NameForButtonOf(popupToken.Alive() ? popup : nullptr));
    // A button with no text beneath it is still reported, with an empty name.
    parameters.Set("button_name", label != nullptr ? label->GetText() : std::string());
    GameEvents::LogAnalyticsEvent("popup_button_clicked", parameters);
}

} // namespace PTQ
