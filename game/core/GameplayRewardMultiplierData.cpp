/*
 * Converts the multiplier record to and from JSON under the same two names.
 */
#include "game/core/GameplayRewardMultiplierData.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

void to_json(nlohmann::ordered_json& json, const GameplayRewardMultiplierData& data) {
    json = nlohmann::ordered_json::object();
    json["multiplierButton"] = data.multiplierButton;
    json["multiplier"] = data.multiplier;
}

void from_json(const nlohmann::json& json, GameplayRewardMultiplierData& data) {
    // Given {"multiplier": 3}, the button is absent and keeps true while the multiplier becomes 3.
    JsonField::Read(json, "multiplierButton", data.multiplierButton);
    JsonField::Read(json, "multiplier", data.multiplier);
}

} // namespace PTQ
