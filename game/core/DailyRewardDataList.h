#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>
#include "game/core/DailyRewardData.h"

namespace PTQ {

// The daily-reward days in tile order, from "daily_reward_data".
struct DailyRewardDataList {
    std::vector<DailyRewardData> rewardData;
};

void to_json(nlohmann::ordered_json& json, const DailyRewardDataList& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, DailyRewardDataList& data);

} // namespace PTQ
