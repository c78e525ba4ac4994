#pragma once
#include <map>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/core/SocialMediaCollection.h"
#include "game/menus/PromotionPicture.h"

namespace engine {
class Canvas;
class GameObject;
}

namespace PTQ {

class SocialMediaPromotionItem;

// The row of social-network links from "social_promo_data", built once per run the first time
// it shows; its items pop in one after another from its level on. An entry without a built-in
// icon is left out.
class UISocialMedia : public engine::Component {
public:
    static constexpr float popSeconds = 0.5f;
    static constexpr float popStagger = 0.25f;

    // The built-in icons by network name.
    std::map<std::string, PromotionPicture> socialMediaImgMap;
    // Child 0 was made from the template; more are made from it.
    engine::GameObject* promotionItemsParent = nullptr;
    engine::Template itemTemplate;

    void ShowSocialPromotion(bool show);
    bool IsShown() const;
    const std::vector<SocialMediaPromotionItem*>& Items() const { return listOfPromotionItems; }

private:
    void Awake() override;
    void OnDestroy() override;
    void SetupRow();
    void PopIn();

    SocialMediaCollection socialPromotionData;
    std::vector<SocialMediaPromotionItem*> listOfPromotionItems;
    engine::Canvas* canvas = nullptr;
    bool built = false;
};

} // namespace PTQ
