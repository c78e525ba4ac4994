/*
 * Connects a list row's button to the owner's callback, with the button looked up on demand and
 * cached. Index and Data are read at the tap, so the owner may change them after Start.
 */
#include "game/ui/ClickableListItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace PTQ {

engine::Button* ClickableListItem::GetButton() {
    // The raw pointer counts only while its token lives; a destroyed button triggers a fresh
    // lookup.
    if (button == nullptr || !buttonToken.Alive()) {
        button = GetComponent<engine::Button>();
        buttonToken = button != nullptr ? button->Token() : engine::LifetimeToken();
    }
    return button;
}

void ClickableListItem::Start() {
    engine::Button* found = GetButton();
    if (found == nullptr) {
        engine::Log::Error("[ClickableListItem] There is no Button component on this object: " + gameObject().Name());
        return;
    }
    found->onClick.AddListener(Token(), [this] { OnClicked(); });
}

void ClickableListItem::OnClicked() {
    if (!OnListItemClicked) {
        engine::Log::Error("[ClickableListItem] OnListItemClicked has not been set on object " + gameObject().Name());
        return;
    }
    OnListItemClicked(Index, Data);
}

} // namespace PTQ
