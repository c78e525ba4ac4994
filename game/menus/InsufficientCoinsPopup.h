#pragma once
#include <string>
#include <vector>
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/core/InsufficientData.h"
#include "game/core/StoreData.h"
#include "game/ui/Popup.h"
#include "platform/store/StoreClient.h"

namespace engine {
class RectTransform;
}

namespace PTQ {

class UIBaseStoreItem;
class UIRewardedStoreItem;

// "not_enough_coins": opened when a powerup costs more than the balance. It offers the coin
// packs marked for it, and free coins for an ad or, while the ad cooldown runs, a default pack.
// Purchases started here are granted by this popup's success popup, not the store's.
class InsufficientCoinsPopup : public Popup {
public:
    static constexpr float kContentDropHeight = 300.0f;
    static constexpr std::size_t kMaxOffers = 3;

    engine::RectTransform* content = nullptr;
    std::vector<UIBaseStoreItem*> storeItems;
    UIRewardedStoreItem* rewardedItem = nullptr;
    UIBaseStoreItem* defaultCoinItem = nullptr;
    StoreData storeData;
    InsufficientData insufficientData;
    bool isRewardedClaimed = false;
    bool isDataFetched = false;
    bool hasPurchasedAnything = false;
    bool rewardVideoSuccess = false;
    std::string bundlePackID;
    bool isRewardActive = false;

    void Initialize() override;
    void Show(const UIData& inputData, PopupClosed closeCallback) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnShowing(const UIData& inputData) override;
    void OnHiding() override;

private:
    void OnRemoteDataFetched();
    void SetupCards();
    void UpdatePrices();
    void RefreshRewardedOrDefaultPack();
    engine::Routine RefreshAfterDelay();
    void OnRewardedTimerFinished();
    void OnRewardSuccess();
    void OnCardClicked(const StoreItemData& item);
    static void ReportPack(const std::string& event, const StoreItemData& item);
    void OnIAPInitialized(bool success);
    void OnProductPurchased(const std::string& itemID);
    void OnProductPurchasedFailed(const std::string& itemID, platform::PurchaseFailureReason reason);
    StoreItemData FindItem(const std::string& itemID) const;
    bool IsRewardedShown() const;
    int LevelNumber() const;

    std::string comingFrom;
    engine::RoutineHandle refreshing;
};

} // namespace PTQ
