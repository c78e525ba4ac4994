/*
 * Holds one network's link, name and picture; a tap hands the link and name to
 * PromotionLink::Follow with the event and parameter names.
 */
#include "game/menus/SocialMediaPromotionItem.h"
#include "game/menus/PromotionLink.h"

namespace PTQ {

void SocialMediaPromotionItem::Setup(const PromotionPicture& picture, std::string link, std::string name) {
    url = std::move(link);
    socialName = std::move(name);
    ShowPicture(picture);
}

void SocialMediaPromotionItem::OnClick() {
    PromotionLink::Follow("social_promotion_clicked", "social_name", socialName, url);
}

} // namespace PTQ
