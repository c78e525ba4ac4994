#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace PTQ {

// One icon of an icon table: its id, the sprite's name and a background colour ("#RRGGBB").
struct SpriteData {
    std::string id;
    std::string icon;
    std::string bgColor;
};

void to_json(nlohmann::ordered_json& json, const SpriteData& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, SpriteData& data);

} // namespace PTQ
