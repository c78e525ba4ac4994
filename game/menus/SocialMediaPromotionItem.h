#pragma once
#include <string>
#include "engine/core/Component.h"
#include "game/menus/PromotionPicture.h"

namespace engine {
class Button;
class Image;
class Text;
}

namespace PTQ {

// One network of the social row: its icon, and the page a tap opens.
class SocialMediaPromotionItem : public engine::Component {
public:
    engine::Image* img = nullptr;
    // The icon's glyph, over img.
    engine::Text* glyph = nullptr;
    engine::Button* btn = nullptr;
    std::string url;
    std::string socialName;

    void Setup(const PromotionPicture& picture, std::string link, std::string name);

private:
    void Awake() override;
    void OnDestroy() override;
    void OnClick();
};

} // namespace PTQ
