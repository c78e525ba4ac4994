#pragma once
#include <string>

namespace PTQ {

// One social network of the promotion row: its name (also the built-in icon's name), the
// icon's sprite and the page to open.
struct SocialPromoData {
    std::string socialMediaName;
    std::string iconSprite;
    std::string url;
};

} // namespace PTQ
