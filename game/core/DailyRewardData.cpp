/*
 * Converts one daily reward to and from JSON, handing each entry of rewardItems to the conversion
 * of its own type; both directions must use the same three keys for saved text to read back.
 */
#include "game/core/DailyRewardData.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

void to_json(nlohmann::ordered_json& json, const DailyRewardData& data) {
    json = nlohmann::ordered_json::object();
    json["id"] = data.id;
    json["title"] = data.title;
    json["rewardItems"] = data.rewardItems;
}

void from_json(const nlohmann::json& json, DailyRewardData& data) {
    JsonField::Read(json, "id", data.id);
    JsonField::Read(json, "title", data.title);
    JsonField::Read(json, "rewardItems", data.rewardItems);
}

} // namespace PTQ
