#include "game/menus/PromotionItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/menus/PromotionLink.h"

namespace PTQ {

void PromotionItem::Awake() {
    if (btn != nullptr) {
        btn->onClick.AddListener(Token(), [this] { OnClick(); });
    }
}

void PromotionItem::OnDestroy() {
    if (btn != nullptr) {
        btn->onClick.RemoveAllListeners();
    }
}

void PromotionItem::Setup(const PromotionPicture& picture, std::string link, std::string name) {
    url = std::move(link);
    appName = std::move(name);
    if (img == nullptr) {
        return;
    }
    if (picture.texture != engine::NoTexture) {
        img->SetColor(engine::Color::White());
        img->SetSprite(picture.texture);
    } else {
        img->SetSprite(engine::NoTexture);
        img->SetColor(engine::Theme::Active().Palette(picture.palette));
    }
    if (glyph != nullptr) {
        glyph->SetText(picture.texture != engine::NoTexture ? std::string() : picture.glyph);
    }
}

void PromotionItem::OnClick() {
    PromotionLink::Follow("app_promotion_clicked", "app_name", appName, url);
}

} // namespace PTQ
