#pragma once
#include <string>
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "game/core/LanguageType.h"
#include "game/core/MulticastEvent.h"
#include "game/core/StoreItemData.h"

namespace engine {
class Button;
class GameObject;
class Text;
}

namespace PTQ {

class StoreBuyButtonScript;

// One offer's card in the store and the not-enough-coins offer: its price (struck beside it
// when discounted), tag, discount label and note; its buy button reports the click and starts
// the purchase. The template's itemType says which offers it draws.
class UIBaseStoreItem : public engine::Component {
public:
    static constexpr engine::Vec2 startPosition{200.0f, 0.0f};

    std::string itemType;
    engine::Text* txtPrice = nullptr;
    engine::Text* txtStrikedPrice = nullptr;
    engine::Text* txtTagLabel = nullptr;
    engine::Text* txtOfferPercentageLabel = nullptr;
    engine::Text* txtMeta = nullptr;
    engine::Button* btnBuy = nullptr;
    StoreBuyButtonScript* buyButtonScript = nullptr;
    bool shouldAnimate = true;
    engine::GameObject* contentObject = nullptr;
    bool isInRecommended = false;
    // Where the content rests once it has slid in.
    engine::Vec2 endPosition;
    StoreItemData itemData;

    MulticastEvent<const StoreItemData&> OnPurchaseClicked;

    const std::string& GetItemType() const { return itemType; }

    virtual void OnLangaugeChanged(Tormelin::Localization::LanguageType language);
    virtual void OnBuyButtonClicked();
    virtual void UpdatePrice(double actualPrice, const std::string& priceVal);
    virtual void RefreshItem();
    virtual void SetupItem(const StoreItemData& item, bool isShowingInRecommendedView) = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

    void SetTag();
    void SetOfferLabel();
};

} // namespace PTQ
