/*
 * Fills a bundle's card on top of what the coin card already does. The title is set at setup and
 * again on a language change, while the powerup rows are reused from one setup to the next.
 */
#include "game/menus/UIPackStoreItem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameplayTexts.h"
#include "game/menus/CountPanelItem.h"

namespace PTQ {

void UIPackStoreItem::SetupItem(const StoreItemData& item, bool isShowingInRecommendedView) {
    UICoinStoreItem::SetupItem(item, isShowingInRecommendedView);
    SetTitle();
    if (powerupParent == nullptr) {
        return;
    }
    // Rows of an earlier bundle are hidden first: two powerups on a card with four rows light rows
    // 0 and 1 and leave 2 and 3 dark.
    for (engine::GameObject* child : powerupParent->Children()) {
        child->SetActive(false);
    }
    spawnedItems.clear();
    for (std::size_t i = 0; i < item.powerups.size(); ++i) {
        // Read anew on each pass, as Instantiate may have added a row.
        const std::vector<engine::GameObject*> rows = powerupParent->Children();
        engine::GameObject* row = i < rows.size() ? rows[i] : &powerupRow.Instantiate(powerupParent);
        CountPanelItem* panel = row->GetComponent<CountPanelItem>();
        if (panel == nullptr) {
            continue;
        }
        panel->SetupData(item.powerups[i]);
        panel->Enable(true);
        spawnedItems.push_back(panel);
    }
}

void UIPackStoreItem::OnLangaugeChanged(Tormelin::Localization::LanguageType language) {
    UICoinStoreItem::OnLangaugeChanged(language);
    SetTitle();
}

void UIPackStoreItem::SetTitle() {
    if (txtPackTitle != nullptr) {
        txtPackTitle->SetText(GameplayTexts::Localized(itemData.title));
    }
}

} // namespace PTQ
