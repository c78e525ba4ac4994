/*
 * Stores the link and app name, shows the picture, and on a tap passes both to
 * PromotionLink::Follow for logging and opening.
 */
#include "game/menus/PromotionItem.h"
#include "game/menus/PromotionLink.h"

namespace PTQ {

void PromotionItem::Setup(const PromotionPicture& picture, std::string link, std::string name) {
    url = std::move(link);
    appName = std::move(name);
    ShowPicture(picture);
}

void PromotionItem::OnClick() {
    PromotionLink::Follow("app_promotion_clicked", "app_name", appName, url);
}

} // namespace PTQ
