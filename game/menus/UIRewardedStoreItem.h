#pragma once
#include "game/core/MulticastEvent.h"
#include "game/menus/UIBaseStoreItem.h"

namespace PTQ {

class InsufficientRewardAdButton;

// Free coins for a rewarded ad: once the ad pays, the popup over the card closes for the
// reward popup and the coins are credited.
class UIRewardedStoreItem : public UIBaseStoreItem {
public:
    engine::Text* txtCoins = nullptr;
    InsufficientRewardAdButton* btnWatch = nullptr;

    MulticastEvent<> OnRewardSuccess;

    void SetupItem(const StoreItemData& item, bool isShowingInRecommendedView) override;
    void OnBuyButtonClicked() override;

private:
    void OnRewardGranted();
};

} // namespace PTQ
