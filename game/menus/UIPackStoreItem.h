#pragma once
#include <vector>
#include "engine/core/Template.h"
#include "game/menus/UICoinStoreItem.h"

namespace engine {
class GameObject;
}

namespace PTQ {

class CountPanelItem;

// A bundle's card: its title, its coins and a row per powerup it holds.
class UIPackStoreItem : public UICoinStoreItem {
public:
    engine::Text* txtPackTitle = nullptr;
    engine::GameObject* powerupParent = nullptr;
    // Makes a further row when a bundle holds more powerups than the card has rows.
    engine::Template powerupRow;
    std::vector<CountPanelItem*> spawnedItems;

    void SetupItem(const StoreItemData& item, bool isShowingInRecommendedView) override;
    void OnLangaugeChanged(Tormelin::Localization::LanguageType language) override;

private:
    void SetTitle();
};

} // namespace PTQ
