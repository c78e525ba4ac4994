#pragma once
#include <string>
#include <vector>
#include "engine/core/OrderedMap.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Template.h"
#include "game/core/StoreData.h"
#include "game/core/StoreItemIDCollection.h"
#include "game/ui/Screen.h"
#include "platform/store/StoreClient.h"

namespace engine {
class CanvasGroup;
class GameObject;
class ScrollRect;
}

namespace PTQ {

class UIBaseStoreItem;

// The page "store": a short recommended list with a button to every offer, prices from the app
// store once it is connected, and the popups that tell the player a purchase went through or
// failed. The purchase service credits; the page only opens the popups and reports.
class UIStoreScreen : public Screen {
public:
    StoreData storeData;
    engine::CanvasGroup* darkCG = nullptr;
    engine::GameObject* allItemsParent = nullptr;
    engine::GameObject* selectedItemsParent = nullptr;
    // One card template per item type.
    engine::OrderedMap<std::string, engine::Template> itemPrefabs;
    engine::GameObject* selectedOffersPanel = nullptr;
    engine::GameObject* allOffersPanel = nullptr;
    std::vector<UIBaseStoreItem*> selectedItemsList;
    std::vector<UIBaseStoreItem*> allItemsList;
    engine::ScrollRect* allOffersScroll = nullptr;
    engine::GameObject* moreOffersBtn = nullptr;
    StoreItemIDCollection itemIDCollection;

    void Initialize() override;
    void Show(bool back, bool immediate, const UIData& data) override;
    void Hide(bool back, bool immediate) override;

    void OnShowAllOffers(bool showAll);
    void CloseAllOffers();
    // A test dialog bound to no control.
    void ShowDummyFailedPopup();

protected:
    void Start() override;
    void OnDestroy() override;
    void OnShowing(const UIData& data) override;

private:
    void OnRemoteDataFetched();
    void BuildCards();
    UIBaseStoreItem* MakeCard(const StoreItemData& item, engine::GameObject& parent, bool recommended);
    void SwitchView(bool showAll);
    void AnimateCards(bool recommended);
    engine::Routine AnimateCardsRoutine(bool recommended);
    void UpdateButtons();
    void OnPurchaseClicked(const StoreItemData& item);
    void OnIAPInitialized(bool success);
    void OnProductPurchased(const std::string& itemID);
    void OnProductPurchasedFailed(const std::string& itemID, platform::PurchaseFailureReason reason);
    void ReportPurchase(const StoreItemData& item, std::string_view outcome) const;
    std::string ScreenName() const;

    static inline int openCount = 0;
    engine::RoutineHandle animating;
    bool subscribedToService = false;
};

} // namespace PTQ
