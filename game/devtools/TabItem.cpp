/*
 * Colours a tab by its selected state and reports taps through a callback; a tap does not itself
 * change the selection.
 */
#include "game/devtools/TabItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace PTQ::MobileTools {

void TabItem::Awake() {
    if (button != nullptr) {
        button->onClick.AddListener(Token(), [this] { OnClicked(); });
    }
    // Paints the initial colour even if nobody has called SetSelected yet.
    SetSelected(selected);
}

void TabItem::SetSelected(bool value) {
    selected = value;
    if (bkgImage != nullptr) {
        bkgImage->SetColor(selected ? selectedColor : normalColor);
    }
}

void TabItem::OnClicked() {
    if (selected || !OnTabSelected) {
        return;
    }
    OnTabSelected(Index);
}

} // namespace PTQ::MobileTools
