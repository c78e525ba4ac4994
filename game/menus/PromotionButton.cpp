/*
 * Connects the button's click to the derived class's OnClick and paints a picture onto the image
 * and its glyph; a widget pointer that is null is skipped.
 */
#include "game/menus/PromotionButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"

namespace PTQ {

void PromotionButton::Awake() {
    if (btn != nullptr) {
        btn->onClick.AddListener(Token(), [this] { OnClick(); });
    }
}

void PromotionButton::OnDestroy() {
    if (btn != nullptr) {
        btn->onClick.RemoveAllListeners();
    }
}

void PromotionButton::ShowPicture(const PromotionPicture& picture) {
    if (img == nullptr) {
        return;
    }
    if (picture.texture != engine::NoTexture) {
        // White replaces a palette colour left by an earlier built-in picture, which would
        // otherwise stay on the image together with the texture.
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

} // namespace PTQ
