/*
 * Keeps the shared parts of an offer card in step with itemData. A derived SetupItem stores the
 * offer, then UpdatePrice writes the price and redraws through RefreshItem; a language change
 * redraws just the tag and discount label. A click is reported to OnPurchaseClicked before the
 * purchase starts.
 */
#include "game/menus/UIBaseStoreItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameplayTexts.h"
#include "game/menus/StoreBuyButtonScript.h"
#include "game/menus/StoreOffers.h"
#include "game/monetization/IAPManager.h"

namespace PTQ {

namespace {

// Switches the label's parent rather than the label, so whatever else sits under that parent
// appears and disappears with the text.
void ShowParent(engine::Text* text, bool shown) {
    if (text != nullptr && text->gameObject().Parent() != nullptr) {
        text->gameObject().Parent()->SetActive(shown);
    }
}

} // namespace

void UIBaseStoreItem::Awake() {
    if (!gameObject().Children().empty()) {
        contentObject = gameObject().Children().front();
    }
    if (btnBuy != nullptr) {
        btnBuy->onClick.AddListener(Token(), [this] { OnBuyButtonClicked(); });
    }
    GameEvents::OnLanguageChanged.Add(this, &UIBaseStoreItem::OnLangaugeChanged);
}

void UIBaseStoreItem::OnDestroy() {
    GameEvents::OnLanguageChanged.Remove(this, &UIBaseStoreItem::OnLangaugeChanged);
}

void UIBaseStoreItem::OnLangaugeChanged(Tormelin::Localization::LanguageType) {
    SetTag();
    SetOfferLabel();
}

void UIBaseStoreItem::SetTag() {
    if (txtTagLabel == nullptr) {
        return;
    }
    txtTagLabel->SetText(itemData.tag.empty() ? "" : GameplayTexts::Localized(itemData.tag));
    ShowParent(txtTagLabel, !itemData.tag.empty());
}

void UIBaseStoreItem::SetOfferLabel() {
    if (txtOfferPercentageLabel == nullptr) {
        return;
    }
    // The text is filled even at 0 percent; hiding the parent is what keeps a zero discount off
    // the card.
    txtOfferPercentageLabel->SetText(GameplayTexts::Fill("shop_offer_percentage", itemData.offerPercentage));
    ShowParent(txtOfferPercentageLabel, itemData.offerPercentage > 0.0f);
}

void UIBaseStoreItem::OnBuyButtonClicked() {
    if (!GameConstants::HasInternet()) {
        return;
    }
    engine::Log::Info("OnBuyButtonClicked");
    OnPurchaseClicked.Raise(itemData);
    // Listeners have already been told by now, even when there is no purchase service.
    if (MobileTools::IAPManager* service = MobileTools::IAPManager::Instance()) {
        service->BuyProduct(itemData.itemID);
    }
}

void UIBaseStoreItem::UpdatePrice(double actualPrice, const std::string& priceVal) {
    itemData.price = actualPrice;
    if (txtPrice != nullptr) {
        txtPrice->SetText(priceVal);
    }
    // The redraw comes last because RefreshItem reads both the new itemData.price and the text
    // just put in txtPrice.
    RefreshItem();
}

void UIBaseStoreItem::RefreshItem() {
    if (txtStrikedPrice != nullptr && txtPrice != nullptr) {
        const float struck = itemData.GetStrikedPrice(static_cast<float>(itemData.price));
        // A result of 0 or less means nothing to strike: the old text stays but its parent is
        // hidden.
        if (struck > 0.0f) {
            txtStrikedPrice->SetText(StoreOffers::StruckPrice(txtPrice->GetText(), struck));
        }
        ShowParent(txtStrikedPrice, struck > 0.0f);
    }
    SetOfferLabel();
    SetTag();
    if (txtMeta != nullptr) {
        txtMeta->SetText(itemData.meta);
    }
    if (buyButtonScript != nullptr) {
        buyButtonScript->RefreshPricePos();
    }
}

} // namespace PTQ
