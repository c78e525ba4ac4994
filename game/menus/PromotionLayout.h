#pragma once
#include "engine/core/Template.h"
#include "game/menus/PromotionArt.h"

namespace PTQ {

// The two promotion panels over the bottom of the main screen, hidden until shown: the app
// carousel with its page dots, and below it the row of social links.
class PromotionLayout {
public:
    static engine::Template AppCarousel(const PromotionArt& art);
    static engine::Template SocialRow(const PromotionArt& art);
};

} // namespace PTQ
