#pragma once
#include <vector>
#include <nlohmann/json_fwd.hpp>
#include "game/core/SocialPromoData.h"

namespace PTQ {

// The social promotion row, filled by its reader from the remote key "social_promo_data".
struct SocialMediaCollection {
    std::vector<SocialPromoData> data;
    // The row shows from this level on.
    int levelNum = 0;
};

// "levelNumber" as a number or a numeric text (anything else reads 0) and each element of
// "data" by its field names; a member of the wrong form keeps its default (logged). Icons are
// the row's to add.
void from_json(const nlohmann::json& json, SocialMediaCollection& data);

} // namespace PTQ
