/*
 * Runs the coin-offer popup: store offers, a rewarded-ad card, and a default coin pack that
 * replaces the ad card while the ad timer runs. Offers are read at Initialize and again when
 * remote data arrives, and reach the cards when OnShowing calls SetupCards. Prices start from the
 * catalogue and give way to the store service's localized ones once it is initialized. Ad events
 * restart one delayed refresh that chooses between the ad card and the default pack. Purchase
 * results come from a shared service, so a pending flag in Preferences marks those that belong to
 * this popup.
 */
#include "game/menus/InsufficientCoinsPopup.h"
#include <any>
#include <fmt/format.h>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WaitForSeconds.h"
#include "game/core/EventValues.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/CoinOfferData.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameplayTexts.h"
#include "game/menus/StoreOffers.h"
#include "game/menus/UIBaseStoreItem.h"
#include "game/menus/UIRewardedStoreItem.h"
#include "game/monetization/AdMediationHandler.h"
#include "game/monetization/IAPManager.h"
#include "game/ui/HudKeys.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"

namespace PTQ {

namespace {

using MobileTools::IAPManager;

constexpr std::string_view kTag = "[InsufficientCoinsPopup]";
constexpr float kSlideDelaySeconds = 0.2f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kRefreshDelaySeconds = 0.1f;

// Does nothing unless both controllers exist. OnShowing passes true and OnHiding passes false, so
// the two calls belong together.
void SetCoinsText(bool full) {
    CoinController* coins = CoinController::Instance();
    const GameController* controller = GameController::Instance();
    if (coins != nullptr && controller != nullptr) {
        coins->SetCoinsText(controller->Coins(), full);
    }
}

// Gives a card a price before the store service has answered; UpdatePrices overwrites it when the
// service knows the product.
void SetCataloguePrice(UIBaseStoreItem& card) {
    card.UpdatePrice(card.itemData.productPrice, StoreOffers::CataloguePrice(card.itemData.productPrice));
}

} // namespace

void InsufficientCoinsPopup::Awake() {
    Popup::Awake();
    if (rewardedItem != nullptr) {
        rewardedItem->OnRewardSuccess.Add(this, &InsufficientCoinsPopup::OnRewardSuccess);
    }
    GameEvents::OnRemoteDataFetched.Add(this, &InsufficientCoinsPopup::OnRemoteDataFetched);
}

// These subscriptions are made once, not per showing, so the handlers can also run while the popup
// is hidden and have to check for that themselves. The service must exist by now, as there is no
// later attempt to subscribe.
void InsufficientCoinsPopup::Start() {
    Popup::Start();
    if (IAPManager* service = IAPManager::Instance()) {
        service->OnIAPInitialized.Add(this, &InsufficientCoinsPopup::OnIAPInitialized);
        service->OnProductPurchased.Add(this, &InsufficientCoinsPopup::OnProductPurchased);
        service->OnProductPurchasedFailed.Add(this, &InsufficientCoinsPopup::OnProductPurchasedFailed);
    }
}

void InsufficientCoinsPopup::OnDestroy() {
    GameEvents::OnRemoteDataFetched.Remove(this, &InsufficientCoinsPopup::OnRemoteDataFetched);
    Popup::OnDestroy();
}

void InsufficientCoinsPopup::Initialize() {
    Popup::Initialize();
    // Loads the offers at once, through the same path a later fetch takes, instead of waiting for
    // the event.
    OnRemoteDataFetched();
}

void InsufficientCoinsPopup::OnRemoteDataFetched() {
    insufficientData = StoreOffers::ReadInsufficientData();
    // Cards already on screen are not set up again here; new offers reach them at the next
    // OnShowing.
    storeData.itemsList = StoreOffers::ReadStoreData().GetInsufficientItems();
    if (storeData.itemsList.size() > kMaxOffers) {
        engine::Log::Warning(fmt::format("{} {} offers marked for the popup; the first {} are shown", kTag,
                                         storeData.itemsList.size(), kMaxOffers));
        // Trimming the list itself keeps SetupCards and FindItem in agreement: an offer that was
        // cut is neither shown nor found.
        storeData.itemsList.resize(kMaxOffers);
    }
}

void InsufficientCoinsPopup::Show(const UIData& inputData, PopupClosed closeCallback) {
    Popup::Show(inputData, std::move(closeCallback));
    hasPurchasedAnything = false;
    if (content != nullptr) {
        const engine::Vec2 rest = content->AnchoredPosition();
        // Only x is kept from the current position. The tween ends at y = 0, so that must be the
        // content's resting height; with the delay of 0.2 and the slide of 0.5 it arrives 0.7
        // seconds after it is started.
        content->SetAnchoredPosition({rest.x, kContentDropHeight});
        engine::Tween::AnchoredPositionY(content->gameObject(), 0.0f, kSlideSeconds)
            .SetDelay(kSlideDelaySeconds)
            .SetEase(engine::Ease::OutBack)
            .SetLink(Token());
    }
    // OnHiding lifts this pause again, unless a reward is active at that point.
    if (GameConstants::isChallengeModeActive) {
        GameEvents::PauseChallengeTimer(true);
    }
}

void InsufficientCoinsPopup::OnShowing(const UIData& inputData) {
    Popup::OnShowing(inputData);
    comingFrom = ReadRecord<CoinOfferData>(inputData).powerupType;
    GameEvents::DisableHudButtons({HudKeys::kBack}, false);
    GameEvents::ChangeHudButtonsInteractions({HudKeys::kCoins}, false);
    // Must come before the analytics below, which report the bundlePackID it sets.
    SetupCards();

    GameEvents::TextParameters parameters;
    parameters.Set("level_num", std::to_string(LevelNumber()));
    parameters.Set("sign_in_state", std::string(EventValues::GetSignInState()));
    parameters.Set("user_type", std::string(EventValues::GetUserType()));
    parameters.Set("iap_pack_id", bundlePackID);
    parameters.Set("rewarded_shown", std::string(IsRewardedShown() ? EventValues::YES : EventValues::NO));
    parameters.Set("coming_from", comingFrom);
    GameEvents::LogAnalyticsEvent("insufficient_shown", parameters);

    if (AdMediationHandler* ads = AdMediationHandler::Instance()) {
        // Removing before adding keeps a single subscription even if the popup is shown twice
        // without hiding in between.
        ads->OnRewardedTimerFinished.Remove(this, &InsufficientCoinsPopup::OnRewardedTimerFinished);
        ads->OnRewardedTimerFinished.Add(this, &InsufficientCoinsPopup::OnRewardedTimerFinished);
    }
    SetCoinsText(true);
}

void InsufficientCoinsPopup::OnHiding() {
    Popup::OnHiding();
    if (AdMediationHandler* ads = AdMediationHandler::Instance()) {
        ads->OnRewardedTimerFinished.Remove(this, &InsufficientCoinsPopup::OnRewardedTimerFinished);
    }
    GameEvents::DisableHudButtons({HudKeys::kBack}, true);
    GameEvents::ChangeHudButtonsInteractions({HudKeys::kCoins}, true);
    SetCoinsText(false);
    // isRewardActive has to be read before it is cleared below. While it is set, the popup closes
    // without resuming the challenge timer.
    if (GameConstants::isChallengeModeActive && !isRewardActive) {
        GameEvents::PauseChallengeTimer(false);
    }
    isRewardActive = false;
    GameEvents::TextParameters parameters;
    parameters.Set("purchase_state", std::string(hasPurchasedAnything ? EventValues::PURCHASED : EventValues::NOT_PURCHASED));
    parameters.Set("sign_in_state", std::string(EventValues::GetSignInState()));
    parameters.Set("user_type", std::string(EventValues::GetUserType()));
    parameters.Set("level_num", std::to_string(LevelNumber()));
    parameters.Set("rewarded_shown", std::string(IsRewardedShown() ? EventValues::YES : EventValues::NO));
    parameters.Set("iap_pack_id", bundlePackID);
    GameEvents::LogAnalyticsEvent("insufficient_closed", parameters);
}

// --- Cards ---

void InsufficientCoinsPopup::SetupCards() {
    for (std::size_t i = 0; i < storeItems.size(); ++i) {
        UIBaseStoreItem& card = *storeItems[i];
        // Cards beyond the offers are switched off and skipped: with three cards and two offers,
        // card 2 goes inactive and keeps its old data.
        card.gameObject().SetActive(i < storeData.itemsList.size());
        if (i >= storeData.itemsList.size()) {
            continue;
        }
        const StoreItemData& offer = storeData.itemsList[i];
        // If several offers are packs, the last one's id is the one analytics report.
        if (offer.itemType == "pack") {
            bundlePackID = offer.itemID;
        }
        // Once per click however often the popup opens.
        card.OnPurchaseClicked.Remove(this, &InsufficientCoinsPopup::OnCardClicked);
        card.OnPurchaseClicked.Add(this, &InsufficientCoinsPopup::OnCardClicked);
        card.SetupItem(offer, false);
        SetCataloguePrice(card);
    }
    if (rewardedItem != nullptr) {
        rewardedItem->SetupItem(insufficientData.rewardedAdPack, false);
    }
    if (defaultCoinItem != nullptr) {
        defaultCoinItem->SetupItem(insufficientData.defaultCoinPack, false);
        SetCataloguePrice(*defaultCoinItem);
    }
    // Stopping the earlier routine first leaves at most one refresh waiting, however often this or
    // an ad event asks for one.
    StopRoutine(refreshing);
    refreshing = StartRoutine(RefreshAfterDelay());
    // From here on OnIAPInitialized may reprice the cards; before the first setup they hold no
    // offers to look up.
    isDataFetched = true;
    UpdatePrices();
}

void InsufficientCoinsPopup::UpdatePrices() {
    IAPManager* service = IAPManager::Instance();
    if (service == nullptr) {
        return;
    }
    // Prices cannot be read yet, so this asks for initialization and leaves; OnIAPInitialized
    // calls back here if the popup is still showing.
    if (!service->IsInitialized()) {
        service->InitIAP();
        return;
    }
    // Working on a copy lets the default pack join the loop without becoming part of storeItems.
    std::vector<UIBaseStoreItem*> cards = storeItems;
    if (defaultCoinItem != nullptr) {
        cards.push_back(defaultCoinItem);
    }
    for (UIBaseStoreItem* card : cards) {
        if (card->GetItemType() == "reward") {
            continue;
        }
        // A product the service does not return keeps the catalogue price that SetupCards gave it.
        if (const std::optional<platform::Product> product = service->GetProductInformation(card->itemData.itemID)) {
            card->UpdatePrice(product->localizedPrice, product->localizedPriceString);
        }
    }
}

// Nothing is lost by ignoring this while hidden, as the next showing calls UpdatePrices itself.
void InsufficientCoinsPopup::OnIAPInitialized(bool) {
    if (IsShowing() && isDataFetched) {
        UpdatePrices();
    }
}

engine::Routine InsufficientCoinsPopup::RefreshAfterDelay() {
    co_await engine::WaitForSeconds(kRefreshDelaySeconds);
    RefreshRewardedOrDefaultPack();
}

void InsufficientCoinsPopup::RefreshRewardedOrDefaultPack() {
    engine::Log::Info("RefreshRewardedOrDefaultPack");
    AdMediationHandler* ads = AdMediationHandler::Instance();
    // Without an ad handler the timer counts as not running, so the ad card is shown. The two
    // cards are given opposite states, so they never replace each other halfway.
    isRewardedClaimed = ads != nullptr && ads->RewardedTimerRunning(false);
    if (rewardedItem != nullptr) {
        rewardedItem->gameObject().SetActive(!isRewardedClaimed);
    }
    if (defaultCoinItem != nullptr) {
        defaultCoinItem->gameObject().SetActive(isRewardedClaimed);
    }
}

void InsufficientCoinsPopup::OnRewardedTimerFinished() {
    StopRoutine(refreshing);
    refreshing = StartRoutine(RefreshAfterDelay());
}

void InsufficientCoinsPopup::OnRewardSuccess() {
    // Tells OnHiding to leave the challenge timer paused. The refresh started below then swaps in
    // the default pack if the ad timer is running by that time.
    isRewardActive = true;
    rewardVideoSuccess = true;
    StopRoutine(refreshing);
    refreshing = StartRoutine(RefreshAfterDelay());
}

bool InsufficientCoinsPopup::IsRewardedShown() const {
    // Looks at the whole hierarchy, so the card does not count as shown while a parent is
    // inactive.
    return rewardedItem != nullptr && rewardedItem->gameObject().ActiveInHierarchy();
}

int InsufficientCoinsPopup::LevelNumber() const {
    const GameController* controller = GameController::Instance();
    // The level after the last completed one: 13 when 12 was completed, and 1 when there is no
    // controller.
    return (controller != nullptr ? controller->LastCompletedLevelNumber() : 0) + 1;
}

// --- Purchases ---

void InsufficientCoinsPopup::OnCardClicked(const StoreItemData& item) { ReportPack("pack_purchase_clicked", item); }

// Serves the click and success events. The failure handler builds its own parameters because it
// adds a reason.
void InsufficientCoinsPopup::ReportPack(const std::string& event, const StoreItemData& item) {
    GameEvents::TextParameters parameters;
    parameters.Set("iap_pack_id", item.itemID);
    parameters.Set("user_type", std::string(EventValues::GetUserType()));
    parameters.Set("shop_pack_type", item.itemType);
    parameters.Set("sign_in_state", std::string(EventValues::GetSignInState()));
    parameters.Set("screen_name", std::string(PopupIDs::notEnoughPopup));
    GameEvents::LogAnalyticsEvent(event, parameters);
}

StoreItemData InsufficientCoinsPopup::FindItem(const std::string& itemID) const {
    for (const StoreItemData& offer : storeData.itemsList) {
        if (offer.itemID == itemID) {
            return offer;
        }
    }
    // Checked after the offers, so an offer with the same id wins. An id found in neither place
    // yields an item with an empty itemID, which OnProductPurchased tests for.
    if (insufficientData.defaultCoinPack.itemID == itemID) {
        return insufficientData.defaultCoinPack;
    }
    return StoreItemData{};
}

void InsufficientCoinsPopup::OnProductPurchased(const std::string& itemID) {
    hasPurchasedAnything = true;
    const StoreItemData item = FindItem(itemID);
    // The pending flag decides here, not whether the popup is showing, so a purchase that
    // completes after it has closed is still handled.
    if (!Preferences::PendingInsufficientPurchase()) {
        return;
    }
    // Cleared once every listener of this announcement has heard it, so the store, whichever
    // order it listens in, still sees the purchase as this popup's.
    engine::MainThread::Post(Token(), [] { Preferences::SetPendingInsufficientPurchase(false); });
    // An item this popup does not sell, such as the ad removal, is no purchase of its to show.
    if (item.itemID.empty()) {
        return;
    }
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->Show(PopupIDs::purchaseSuccessPopupID, UIData{std::vector<std::any>{item.GeneratePurchaseData()}});
    }
    engine::Log::Info("OnProductPurchased:" + itemID);
    ReportPack("pack_purchase_success", item);
}

void InsufficientCoinsPopup::OnProductPurchasedFailed(const std::string& itemID, platform::PurchaseFailureReason reason) {
    // While the popup is hidden, a failure changes nothing here: the flag stays, and no dialog or
    // report follows.
    if (!IsShowing()) {
        return;
    }
    Preferences::SetPendingInsufficientPurchase(false);
    StoreOffers::ShowFailureDialog(GameplayTexts::Localized("purchase_failed_reason_cancelled"));
    // An id the popup does not sell gives an empty item, so the report then carries an empty pack
    // id and type.
    const StoreItemData item = FindItem(itemID);
    GameEvents::TextParameters parameters;
    parameters.Set("iap_pack_id", item.itemID);
    parameters.Set("user_type", std::string(EventValues::GetUserType()));
    parameters.Set("iap_failed_reason", std::string(platform::Name(reason)));
    parameters.Set("shop_pack_type", item.itemType);
    parameters.Set("sign_in_state", std::string(EventValues::GetSignInState()));
    parameters.Set("screen_name", std::string(PopupIDs::notEnoughPopup));
    GameEvents::LogAnalyticsEvent("pack_purchase_failed", parameters);
}

} // namespace PTQ
