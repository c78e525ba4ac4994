#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>
#include "game/core/AppPromoData.h"

namespace PTQ {

// The cross-promotion carousel, from "cross_promo_data".
struct AppPromoCollection {
    std::vector<AppPromoData> data;
    int levelNumber = 0;
    int timeInterval = 0;
};

void to_json(nlohmann::ordered_json& json, const AppPromoCollection& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, AppPromoCollection& data);

} // namespace PTQ
