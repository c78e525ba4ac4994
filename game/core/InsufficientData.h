#pragma once
#include <nlohmann/json_fwd.hpp>
#include "game/core/StoreItemData.h"

namespace PTQ {

// The two fixed offers of the not-enough-coins popup, from "insufficient_coins_data".
struct InsufficientData {
    StoreItemData defaultCoinPack;
    StoreItemData rewardedAdPack;
};

void to_json(nlohmann::ordered_json& json, const InsufficientData& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, InsufficientData& data);

} // namespace PTQ
