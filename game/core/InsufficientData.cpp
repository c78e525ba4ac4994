/*
 * Converts the two offers to and from JSON, each through StoreItemData's own conversion.
 */
#include "game/core/InsufficientData.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

void to_json(nlohmann::ordered_json& json, const InsufficientData& data) {
    // Starting from an empty object drops whatever the target held; ordered_json then keeps the
    // insertion order.
    json = nlohmann::ordered_json::object();
    json["defaultCoinPack"] = data.defaultCoinPack;
    json["rewardedAdPack"] = data.rewardedAdPack;
}

void from_json(const nlohmann::json& json, InsufficientData& data) {
    JsonField::Read(json, "defaultCoinPack", data.defaultCoinPack);
    JsonField::Read(json, "rewardedAdPack", data.rewardedAdPack);
}

} // namespace PTQ
