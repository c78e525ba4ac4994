#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <nlohmann/json_fwd.hpp>
#include "game/menus/PromotionPicture.h"

namespace PTQ {

// The built-in pictures of the promotions (data/config/promotions.json): app thumbnails and
// social icons by name, each an icon-font code point and a theme colour.
struct PromotionArt {
    std::map<std::string, PromotionPicture> appThumbs;
    std::map<std::string, PromotionPicture> socialIcons;

    // A file that cannot be read gives no built-in pictures; an entry of the wrong form is
    // logged and left out.
    static PromotionArt Load(const std::filesystem::path& file);
    static PromotionArt FromJson(const nlohmann::json& node);
};

} // namespace PTQ
