#pragma once
#include "engine/render/DrawList.h"
#include "game/menus/UIBaseStoreItem.h"

namespace engine {
class Image;
}

namespace PTQ {

// The ad removal's card: once bought it reads purchased, loses its buy button and moves to the
// end of its list.
class UIRemoveAdsStoreItem : public UIBaseStoreItem {
public:
    bool IsRemoveAds = true;
    engine::Image* imgBG = nullptr;
    engine::Gradient notPurchasedSprite;
    engine::Gradient purchasedSprite;
    engine::GameObject* purchasedObject = nullptr;

    void SetupItem(const StoreItemData& item, bool isShowingInRecommendedView) override;
    void RefreshItem() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateState();
};

} // namespace PTQ
