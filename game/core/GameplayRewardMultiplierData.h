#pragma once
#include <nlohmann/json_fwd.hpp>

namespace PTQ {

// The level-end coin multiplier, from "regular_reward_multiplier_data".
struct GameplayRewardMultiplierData {
    bool multiplierButton = true;
    int multiplier = 2;
};

void to_json(nlohmann::ordered_json& json, const GameplayRewardMultiplierData& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, GameplayRewardMultiplierData& data);

} // namespace PTQ
