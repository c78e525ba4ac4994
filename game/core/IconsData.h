#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>
#include "game/core/SpriteData.h"

namespace PTQ {

// An authored icon table looked up by item id.
struct IconsData {
    std::vector<SpriteData> data;
    std::string defaultIcon;

    // The first entry of exactly that id; nothing (logged as an error) when there is none.
    const SpriteData* GetSpriteData(std::string_view id) const;
};

void to_json(nlohmann::ordered_json& json, const IconsData& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, IconsData& data);

} // namespace PTQ
