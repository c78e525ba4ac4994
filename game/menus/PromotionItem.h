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

// One app of the promotion carousel: its thumbnail, and the store page a tap opens.
class PromotionItem : public engine::Component {
public:
    engine::Image* img = nullptr;
    // The glyph of a built-in thumbnail, over img.
    engine::Text* glyph = nullptr;
    engine::Button* btn = nullptr;
    std::string url;
    std::string appName;

    void Setup(const PromotionPicture& picture, std::string link, std::string name);

private:
    void Awake() override;
    void OnDestroy() override;
    void OnClick();
};

} // namespace PTQ
