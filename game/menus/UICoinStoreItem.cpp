/*
 * Fills a coin card from one offer, leaving the price text to UpdatePrice.
 */
#include "game/menus/UICoinStoreItem.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace PTQ {

void UICoinStoreItem::SetupItem(const StoreItemData& item, bool isShowingInRecommendedView) {
    isInRecommended = isShowingInRecommendedView;
    if (shouldAnimate && contentObject != nullptr) {
        contentObject->transform().SetAnchoredPosition(startPosition);
    }
    // Replaces the whole record, price included, so a price set through UpdatePrice earlier is
    // overwritten; set up first.
    itemData = item;
    if (txtCoin != nullptr) {
        txtCoin->SetText(std::to_string(item.coins));
    }
    if (coinImg != nullptr && coinIconData != nullptr) {
        coinImg->SetText(coinIconData->GetCoinIcon(item.coins));
    }
}

} // namespace PTQ
