/*
 * Trades a watched ad for the item's coins. A tap sets the handlers on the watch button and then
 * starts the ad through it; a granted reward raises the event, swaps the open popup for the reward
 * popup and credits the coins. In challenge mode the timer is paused for the ad and runs again
 * when the reward popup closes.
 */
#include "game/menus/UIRewardedStoreItem.h"
#include <any>
#include <string>
#include <vector>
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameController.h"
#include "game/monetization/AdMediationHandler.h"
#include "game/monetization/InsufficientRewardAdButton.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"

namespace PTQ {

void UIRewardedStoreItem::SetupItem(const StoreItemData& item, bool isShowingInRecommendedView) {
    isInRecommended = isShowingInRecommendedView;
    itemData = item;
    if (txtCoins != nullptr) {
        txtCoins->SetText(std::to_string(item.coins));
    }
}

void UIRewardedStoreItem::OnBuyButtonClicked() {
    if (!GameConstants::HasInternet() || btnWatch == nullptr) {
        return;
    }
    // Set before the click, so that the ad's result finds it. The token keeps a late result from
    // reaching a card that is gone.
    btnWatch->OnRewardGranted = [this, alive = Token()] {
        if (alive.Alive()) {
            OnRewardGranted();
        }
    };
    btnWatch->OnRewardFailed = [] { engine::Log::Info("Failed Loading Rewarded"); };
    btnWatch->OnWatchVideoClicked();
    AdMediationHandler* ads = AdMediationHandler::Instance();
    if (GameConstants::isChallengeModeActive && (ads == nullptr || !ads->RewardedTimerRunning(false))) {
        GameConstants::ChallengeRewardedVideoStarted = true;
        GameEvents::PauseChallengeTimer(true);
    }
}

void UIRewardedStoreItem::OnRewardGranted() {
    OnRewardSuccess.Raise();
    GameController* controller = GameController::Instance();
    // Taken before the credit, because the popup gets both ends of the count: 50 coins on a
    // balance of 100 are passed as 50, 100, 150.
    const int balance = controller != nullptr ? controller->Coins() : 0;
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->CloseActivePopup(true);
        const UIData data{std::vector<std::any>{itemData.coins, balance, balance + itemData.coins}};
        popups->Show(PopupIDs::rewardedAdGranted, data, [](bool, const UIData&) {
            if (GameConstants::isChallengeModeActive) {
                GameEvents::PauseChallengeTimer(false);
            }
        });
    }
    // Outside the popup branch, so the coins are paid even without a popup manager.
    if (controller != nullptr) {
        controller->GiveCoins(itemData.coins);
    }
}

} // namespace PTQ
