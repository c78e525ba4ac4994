/*
 * Converts the list of daily rewards to and from JSON under the single key "rewardData", leaving
 * each entry to DailyRewardData's own conversions.
 */
#include "game/core/DailyRewardDataList.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

void to_json(nlohmann::ordered_json& json, const DailyRewardDataList& data) {
    json = nlohmann::ordered_json::object();
    json["rewardData"] = data.rewardData;
}

void from_json(const nlohmann::json& json, DailyRewardDataList& data) {
    JsonField::Read(json, "rewardData", data.rewardData);
}

} // namespace PTQ
