#include "game/menus/SocialMediaPromotionItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/menus/PromotionLink.h"

namespace PTQ {

void SocialMediaPromotionItem::Awake() {
    if (btn != nullptr) {
        btn->onClick.AddListener(Token(), [this] { OnClick(); });
    }
}

void SocialMediaPromotionItem::OnDestroy() {
    if (btn != nullptr) {
        btn->onClick.RemoveAllListeners();
    }
}

void SocialMediaPromotionItem::Setup(const PromotionPicture& picture, std::string link, std::string name) {
    url = std::move(link);
    socialName = std::move(name);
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

void SocialMediaPromotionItem::OnClick() {
    PromotionLink::Follow("social_promotion_clicked", "social_name", socialName, url);
}

} // namespace PTQ
