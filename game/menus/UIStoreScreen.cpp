/*
 * Runs the store page from offer data to purchase reports. The offers are read on Initialize and
 * again whenever remote data arrives; Show builds the cards from them once, picks the recommended
 * or the full view, and starts the slide-in. Cards begin with catalogue prices and take the app
 * store's localized ones once the purchase service is initialized. Purchase results come back as
 * service events, which open a popup and log an analytics event. The two card lists are shared by
 * building, animating, pricing and failure reports, so BuildCards has to run before the other
 * steps in Show.
 */
#include "game/menus/UIStoreScreen.h"
#include <algorithm>
#include <any>
#include <fmt/format.h>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/EventValues.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameplayTexts.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/StoreOffers.h"
#include "game/menus/UIBaseStoreItem.h"
#include "game/monetization/IAPManager.h"
#include "game/ui/HudKeys.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"

namespace PTQ {

namespace {

using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationHandler;
using MobileTools::IAPManager;

constexpr std::string_view kTag = "[UIStoreScreen]";
constexpr float kFadeSeconds = 0.5f;
constexpr float kCardSlideSeconds = 0.3f;
constexpr float kCardStepSeconds = 0.01f;
constexpr float kButtonWaitSeconds = 0.2f;
constexpr float kButtonGrowSeconds = 0.5f;

// An empty title is the ad removal's; a key names the item by its English text.
std::string GetItemName(const std::string& title) {
    if (title.empty()) {
        return "removeAds";
    }
    if (title.find('_') != std::string::npos) {
        return LocalizationHandler::GetTranslationForLanguage(title, LanguageType::English);
    }
    return title;
}

// Does nothing unless both the coin display and the game controller exist. Show passes true for
// the full form and Hide passes false to undo it.
void SetCoinsText(bool full) {
    CoinController* coins = CoinController::Instance();
    const GameController* controller = GameController::Instance();
    if (coins != nullptr && controller != nullptr) {
        coins->SetCoinsText(controller->Coins(), full);
    }
}

bool IsPack(const std::string& type) {
    return type == "coin" || type == "pack";
}

} // namespace

void UIStoreScreen::Initialize() {
    Screen::Initialize();
    // Read once here so the page has offers even if the remote data event was raised before Start
    // subscribed to it.
    OnRemoteDataFetched();
}

void UIStoreScreen::Start() {
    Screen::Start();
    GameEvents::OnRemoteDataFetched.Add(this, &UIStoreScreen::OnRemoteDataFetched);
    if (IAPManager* service = IAPManager::Instance()) {
        service->OnIAPInitialized.Add(this, &UIStoreScreen::OnIAPInitialized);
        service->OnProductPurchased.Add(this, &UIStoreScreen::OnProductPurchased);
        service->OnProductPurchasedFailed.Add(this, &UIStoreScreen::OnProductPurchasedFailed);
    }
}

void UIStoreScreen::OnDestroy() {
    GameEvents::OnRemoteDataFetched.Remove(this, &UIStoreScreen::OnRemoteDataFetched);
    Screen::OnDestroy();
}

void UIStoreScreen::OnRemoteDataFetched() {
    storeData = StoreOffers::ReadStoreData();
    IAPManager* service = IAPManager::Instance();
    // A reference, so the names are written into the purchase service's own collection when there
    // is a service, and into the page's collection otherwise. Offers whose id is not in that
    // collection are passed over.
    StoreItemIDCollection& names = service != nullptr ? service->itemIDCollection : itemIDCollection;
    for (const StoreItemData& item : storeData.itemsList) {
        if (StoreItemIDData* entry = names.FindByItemID(item.itemID)) {
            entry->storeItemName = GetItemName(item.title);
        }
    }
}

void UIStoreScreen::Show(bool back, bool immediate, const UIData& data) {
    Screen::Show(back, immediate, data);
    ++openCount;
    engine::Log::Info(fmt::format("{} shown {}", kTag, openCount));
    if (darkCG != nullptr) {
        engine::Tween::Alpha(darkCG->gameObject(), 1.0f, kFadeSeconds).SetLink(Token());
    }
    GameEvents::DisableHudButtons({HudKeys::kTitle}, true);
    GameEvents::ChangePageTitle(GameplayTexts::Localized("txt_store_title"));
    // Cards come first: SwitchView, AnimateCards and UpdateButtons all walk the lists filled here,
    // and an empty recommended list decides which view opens.
    BuildCards();
    SwitchView(selectedItemsList.empty());
    // With nothing recommended the page opens on every offer, whose cards must slide in too.
    AnimateCards(!selectedItemsList.empty());
    UpdateButtons();
    // The scroll and both panels are put back to their starting positions, so the page does not
    // reopen where the player left it.
    if (allOffersScroll != nullptr) {
        allOffersScroll->SetNormalizedPosition({0.0f, 1.0f});
    }
    if (selectedOffersPanel != nullptr) {
        selectedOffersPanel->transform().SetAnchoredPosition({0.0f, 0.0f});
    }
    if (allOffersPanel != nullptr) {
        allOffersPanel->transform().SetLocalPosition({0.0f, 0.0f});
    }
    SetCoinsText(true);
}

void UIStoreScreen::OnShowing(const UIData& data) {
    Screen::OnShowing(data);
    if (moreOffersBtn != nullptr) {
        // Shrunk to nothing so that AnimateCardsRoutine can grow it back to full size after the
        // cards have slid in.
        moreOffersBtn->transform().SetLocalScale({0.0f, 0.0f});
    }
}

void UIStoreScreen::Hide(bool back, bool immediate) {
    Screen::Hide(back, immediate);
    SetCoinsText(false);
    if (darkCG != nullptr) {
        engine::Tween::Alpha(darkCG->gameObject(), 0.0f, kFadeSeconds).SetLink(Token());
    }
}

// --- Cards ---

void UIStoreScreen::BuildCards() {
    // One card in either list means the page is built, and later showings reuse the cards. Both
    // parents are required because a recommended offer needs a place in each.
    if (!allItemsList.empty() || !selectedItemsList.empty() || allItemsParent == nullptr || selectedItemsParent == nullptr) {
        return;
    }
    for (const StoreItemData& item : storeData.itemsList) {
        // A recommended offer gets two separate cards, one per view. Six offers with two of them
        // recommended make eight cards, provided each type has a template.
        if (item.isSelected) {
            if (UIBaseStoreItem* card = MakeCard(item, *selectedItemsParent, true)) {
                selectedItemsList.push_back(card);
            }
        }
        if (UIBaseStoreItem* card = MakeCard(item, *allItemsParent, false)) {
            allItemsList.push_back(card);
        }
    }
    // The button shares a parent with the recommended cards, so it is moved to the end after they
    // have been added.
    if (moreOffersBtn != nullptr) {
        moreOffersBtn->SetParent(selectedItemsParent, false);
        moreOffersBtn->SetAsLastSibling();
    }
}

UIBaseStoreItem* UIStoreScreen::MakeCard(const StoreItemData& item, engine::GameObject& parent, bool recommended) {
    // The item type picks the template. A type without one, or a template without the card
    // component, yields null, and BuildCards leaves that offer out of the list.
    const engine::Template* prefab = itemPrefabs.Find(item.itemType);
    if (prefab == nullptr) {
        engine::Log::Warning(fmt::format("{} no card draws offers of type {}", kTag, item.itemType));
        return nullptr;
    }
    UIBaseStoreItem* card = prefab->Instantiate(&parent).GetComponent<UIBaseStoreItem>();
    if (card == nullptr) {
        return nullptr;
    }
    card->SetupItem(item, recommended);
    card->OnPurchaseClicked.Add(this, &UIStoreScreen::OnPurchaseClicked);
    // The catalogue price is a placeholder that UpdateButtons overwrites when the service knows
    // the product.
    card->UpdatePrice(item.productPrice, StoreOffers::CataloguePrice(item.productPrice));
    return card;
}

// Shows one panel and hides the other, then refreshes only the cards of the view that is now
// visible. The hidden view's cards are refreshed when it is switched to.
void UIStoreScreen::SwitchView(bool showAll) {
    if (selectedOffersPanel != nullptr) {
        selectedOffersPanel->SetActive(!showAll);
    }
    if (allOffersPanel != nullptr) {
        allOffersPanel->SetActive(showAll);
    }
    for (UIBaseStoreItem* card : showAll ? allItemsList : selectedItemsList) {
        card->RefreshItem();
    }
}

void UIStoreScreen::OnShowAllOffers(bool showAll) {
    SwitchView(showAll);
    AnimateCards(false);
    GameConstants::isAllOffersActive = showAll;
}

void UIStoreScreen::CloseAllOffers() {
    OnShowAllOffers(false);
}

void UIStoreScreen::AnimateCards(bool recommended) {
    // The earlier run is stopped first, or two routines would move the same cards at once.
    StopRoutine(animating);
    animating = StartRoutine(AnimateCardsRoutine(recommended));
}

engine::Routine UIStoreScreen::AnimateCardsRoutine(bool recommended) {
    // A copy of the list, because the routine is suspended between cards and must not depend on
    // the member staying unchanged.
    const std::vector<UIBaseStoreItem*> cards = recommended ? selectedItemsList : allItemsList;
    // Every card is moved to its start before the first one slides. Done card by card, the later
    // ones would sit at their end position and then jump back.
    for (UIBaseStoreItem* card : cards) {
        if (card->contentObject != nullptr) {
            card->contentObject->transform().SetAnchoredPosition(UIBaseStoreItem::startPosition);
        }
    }
    for (UIBaseStoreItem* card : cards) {
        if (card->contentObject != nullptr) {
            engine::Tween::AnchoredPosition(*card->contentObject, card->endPosition, kCardSlideSeconds)
                .SetEase(engine::Ease::OutBack)
                .SetLink(card->Token());
        }
        // The slides overlap: each takes 0.3 s but the next starts after 0.01 s. With ten cards
        // the last starts at about 0.09 s, and the button begins to grow at about 0.3 s.
        co_await engine::WaitForSeconds(kCardStepSeconds);
    }
    co_await engine::WaitForSeconds(kButtonWaitSeconds);
    if (moreOffersBtn != nullptr) {
        engine::Tween::Scale(*moreOffersBtn, 1.0f, kButtonGrowSeconds).SetEase(engine::Ease::OutBack).SetLink(Token());
    }
    // Reached only when the routine runs to its end; a run stopped by a newer AnimateCards leaves
    // these HUD changes to that newer run.
    GameEvents::DisableHudButtons({HudKeys::kBack, HudKeys::kCoins}, true);
    GameEvents::ChangeHudButtonsInteractions({HudKeys::kBack}, true);
}

// --- Prices ---

void UIStoreScreen::UpdateButtons() {
    const IAPManager* service = IAPManager::Instance();
    // Until the service is initialized the catalogue prices stay. OnIAPInitialized calls this
    // again when that changes while the page is open.
    if (service == nullptr || !service->IsInitialized()) {
        return;
    }
    for (std::vector<UIBaseStoreItem*>* list : {&selectedItemsList, &allItemsList}) {
        for (UIBaseStoreItem* card : *list) {
            // Reward cards are not looked up in the app store and keep the price text they were
            // given.
            if (card->GetItemType() == "reward") {
                continue;
            }
            // Without a product the card keeps its catalogue price.
            if (const std::optional<platform::Product> product = service->GetProductInformation(card->itemData.itemID)) {
                card->UpdatePrice(product->localizedPrice, product->localizedPriceString);
            }
        }
    }
}

void UIStoreScreen::OnIAPInitialized(bool) {
    // A hidden page needs no update now, since Show refreshes the prices itself.
    if (screenActive) {
        UpdateButtons();
    }
}

// --- Reports ---

std::string UIStoreScreen::ScreenName() const {
    // The recommended panel must be active together with all its parents, so a hidden page reports
    // as "store".
    return selectedOffersPanel != nullptr && selectedOffersPanel->ActiveInHierarchy() ? "recommended_store" : "store";
}

// "pack_purchase_<outcome>" for packs, "removead_purchase_<outcome>" for the ad removal.
void UIStoreScreen::ReportPurchase(const StoreItemData& item, std::string_view outcome) const {
    GameEvents::TextParameters parameters;
    parameters.Set("iap_pack_id", item.itemID);
    parameters.Set("user_type", std::string(EventValues::GetUserType()));
    parameters.Set("sign_in_state", std::string(EventValues::GetSignInState()));
    parameters.Set("screen_name", ScreenName());
    // An offer of type "coin" with outcome "clicked" is logged as "pack_purchase_clicked". Types
    // that are neither packs nor the ad removal, such as "reward", log nothing.
    if (IsPack(item.itemType)) {
        parameters.Set("shop_pack_type", item.itemType);
        GameEvents::LogAnalyticsEvent(fmt::format("pack_purchase_{}", outcome), parameters);
    } else if (item.itemType == "removeAds") {
        GameEvents::LogAnalyticsEvent(fmt::format("removead_purchase_{}", outcome), parameters);
    }
}

void UIStoreScreen::OnPurchaseClicked(const StoreItemData& item) { ReportPurchase(item, "clicked"); }

void UIStoreScreen::OnProductPurchased(const std::string& itemID) {
    // While this preference is set the purchase gets neither a popup nor a report from this page.
    if (Preferences::PendingInsufficientPurchase()) {
        return;
    }
    const auto found = std::find_if(storeData.itemsList.begin(), storeData.itemsList.end(),
                                    [&](const StoreItemData& item) { return item.itemID == itemID; });
    if (found == storeData.itemsList.end()) {
        return;
    }
    // A copy, because opening a popup runs other code, and OnRemoteDataFetched replaces the whole
    // list that the iterator points into.
    const StoreItemData item = *found;
    // The purchase service has already credited it, the ad removal's flag too.
    if (PopupManager* popups = PopupManager::Instance()) {
        if (item.itemType == "removeAds") {
            popups->Show(PopupIDs::removeAdsPurchasedPopupID);
        } else {
            popups->Show(PopupIDs::purchaseSuccessPopupID, UIData{std::vector<std::any>{item.GeneratePurchaseData()}});
        }
    }
    ReportPurchase(item, "success");
}

void UIStoreScreen::OnProductPurchasedFailed(const std::string& itemID, platform::PurchaseFailureReason reason) {
    // Unlike a success, a failure is handled only while the page is open.
    if (!screenActive) {
        return;
    }
    StoreOffers::ShowFailureDialog(GameConstants::GetFailureReason(reason));
    const std::vector<UIBaseStoreItem*>& shown =
        allOffersPanel != nullptr && allOffersPanel->ActiveInHierarchy() ? allItemsList : selectedItemsList;
    // The dialog is already up at this point, so a product without a card in the visible view
    // still tells the player and only goes unreported.
    const auto card = std::find_if(shown.begin(), shown.end(),
                                   [&](const UIBaseStoreItem* c) { return c->itemData.itemID == itemID; });
    if (card == shown.end()) {
        return;
    }
    const std::string& type = (*card)->GetItemType();
    GameEvents::TextParameters parameters;
    parameters.Set("iap_pack_id", itemID);
    parameters.Set("user_type", std::string(EventValues::GetUserType()));
    // The report is built here and not in ReportPurchase because it carries this extra reason.
    parameters.Set("iap_failed_reason", std::string(platform::Name(reason)));
    parameters.Set("sign_in_state", std::string(EventValues::GetSignInState()));
    parameters.Set("screen_name", ScreenName());
    if (IsPack(type)) {
        parameters.Set("shop_pack_type", type);
        GameEvents::LogAnalyticsEvent("pack_purchase_failed", parameters);
    } else if (type == "removeAds") {
        GameEvents::LogAnalyticsEvent("removead_purchase_failed", parameters);
    }
}

void UIStoreScreen::ShowDummyFailedPopup() {
    engine::Log::Info("ShowDummyFailedPopup");
    StoreOffers::ShowFailureDialog(GameplayTexts::Localized("purchase_failed_reason_cancelled"));
}

} // namespace PTQ
