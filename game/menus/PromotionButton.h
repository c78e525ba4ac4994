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

// A promoted picture that opens a page when tapped: an app's thumbnail or a network's icon.
class PromotionButton : public engine::Component {
public:
    engine::Image* img = nullptr;
    // The glyph of a built-in picture, over img.
    engine::Text* glyph = nullptr;
    engine::Button* btn = nullptr;
    std::string url;

protected:
    // A downloaded texture as it is, or a built-in picture: its theme colour under its glyph.
    void ShowPicture(const PromotionPicture& picture);
    virtual void OnClick() = 0;

private:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace PTQ
