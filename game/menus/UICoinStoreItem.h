#pragma once
#include <memory>
#include "game/core/CoinIconsData.h"
#include "game/menus/UIBaseStoreItem.h"

namespace PTQ {

// A coin pack's card: the amount and a coin picture that grows with it.
class UICoinStoreItem : public UIBaseStoreItem {
public:
    engine::Text* txtCoin = nullptr;
    // The icon-font glyph of the coin picture.
    engine::Text* coinImg = nullptr;
    std::shared_ptr<const CoinIconsData> coinIconData;

    void SetupItem(const StoreItemData& item, bool isShowingInRecommendedView) override;
};

} // namespace PTQ
