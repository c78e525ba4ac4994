/*
 * Shows whether the ads have been removed. Setup, refresh and the removal event all lead to one
 * update that reads the stored preference anew, so the card needs no purchase flag of its own and
 * the update can be repeated at will.
 */
#include "game/menus/UIRemoveAdsStoreItem.h"
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"

namespace PTQ {

void UIRemoveAdsStoreItem::Start() {
    GameEvents::OnRemoveAds.Add(this, &UIRemoveAdsStoreItem::UpdateState);
}

void UIRemoveAdsStoreItem::OnDestroy() {
    GameEvents::OnRemoveAds.Remove(this, &UIRemoveAdsStoreItem::UpdateState);
    UIBaseStoreItem::OnDestroy();
}

void UIRemoveAdsStoreItem::SetupItem(const StoreItemData& item, bool isShowingInRecommendedView) {
    isInRecommended = isShowingInRecommendedView;
    itemData = item;
    UpdateState();
}

void UIRemoveAdsStoreItem::RefreshItem() {
    UIBaseStoreItem::RefreshItem();
    UpdateState();
}

void UIRemoveAdsStoreItem::UpdateState() {
    // A card whose item type is something else keeps its look and its place in the list.
    if (itemType != "removeAds") {
        return;
    }
    const bool purchased = Preferences::HasAdsRemoved();
    if (imgBG != nullptr) {
        imgBG->SetGradient(purchased ? purchasedSprite : notPurchasedSprite);
    }
    if (purchasedObject != nullptr) {
        purchasedObject->SetActive(purchased);
    }
    if (btnBuy != nullptr) {
        btnBuy->gameObject().SetActive(!purchased);
    }
    engine::GameObject* list = gameObject().Parent();
    if (!purchased || list == nullptr) {
        return;
    }
    // The all-offers button, once it sits in the list, stays last.
    gameObject().SetAsLastSibling();
    // Read after the move, so the order is the new one. From card, B, button the move gives B,
    // button, card; the second to last has no store item component, so it goes last: B, card,
    // button.
    const std::vector<engine::GameObject*> siblings = list->Children();
    if (siblings.size() >= 2 && siblings[siblings.size() - 2]->GetComponent<UIBaseStoreItem>() == nullptr) {
        siblings[siblings.size() - 2]->SetAsLastSibling();
    }
}

} // namespace PTQ
