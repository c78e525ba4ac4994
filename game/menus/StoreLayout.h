#pragma once
#include "engine/core/Template.h"
#include "engine/ui/UIBuilder.h"
#include "game/menus/StoreCardLooks.h"
#include "game/ui/PopupTuning.h"

namespace PTQ {

class UIBaseStoreItem;

// Builds the page "store" below the HUD (the recommended list with its all-offers button, the
// scrolled list of every offer), the cards of each item type and the popup "not_enough_coins".
class StoreLayout {
public:
    static engine::Template Page(StoreCardLooks looks);
    static engine::Template NotEnoughCoinsPopup(StoreCardLooks looks, const PopupTuning& tuning = {});

    static engine::Template CoinCard(const StoreCardLooks& looks);
    static engine::Template PackCard(const StoreCardLooks& looks);
    static engine::Template RemoveAdsCard();
    static engine::Template RewardedCard();

private:
    static engine::UIBuilder CardFrame(engine::GameObject& root, float height);
    static void AddBuyButton(const engine::UIBuilder& content, UIBaseStoreItem& card, float width);
    static void AddLabels(const engine::UIBuilder& content, UIBaseStoreItem& card);
};

} // namespace PTQ
