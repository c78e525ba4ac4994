#pragma once
#include <string>
#include <string_view>
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace PTQ {

// Keeps a gift's picture in step with its clip: open once the clip says it opened, closed
// otherwise. The pictures are glyphs of the icon font.
class GiftBoxAnimation : public engine::Component {
public:
    engine::Text* giftImage = nullptr;
    std::string closedSprite;
    std::string openedSprite;

private:
    void Awake() override;
    void OnAnimationEvent(std::string_view eventName);
};

} // namespace PTQ
