#pragma once
#include <nlohmann/json_fwd.hpp>

namespace PTQ {

// The range of the chapter reward, from "scratch_card_rewards_range".
struct ScratchCardRewards {
    int minNum = 0;
    int maxNum = 0;

    // Uniform over the range, both ends included; a range given the wrong way round still
    // draws between its two ends.
    int DrawReward() const;
};

void to_json(nlohmann::ordered_json& json, const ScratchCardRewards& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, ScratchCardRewards& data);

} // namespace PTQ
