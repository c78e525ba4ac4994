#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>
#include "game/core/ItemCountData.h"

namespace PTQ {

// One day of the daily rewards and what it grants.
struct DailyRewardData {
    std::string id;
    std::string title;
    std::vector<ItemCountData> rewardItems;
};

void to_json(nlohmann::ordered_json& json, const DailyRewardData& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, DailyRewardData& data);

} // namespace PTQ
