/*
 * Stores the gift under two fixed keys and reads it back by the same ones, so a key renamed on one
 * side alone loses that value.
 */
#include "game/core/MysteryGiftData.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

void to_json(nlohmann::ordered_json& json, const MysteryGiftData& data) {
    json = nlohmann::ordered_json::object();
    json["giftValue"] = data.giftValue;
    json["levelNumber"] = data.levelNumber;
}

void from_json(const nlohmann::json& json, MysteryGiftData& data) {
    JsonField::Read(json, "giftValue", data.giftValue);
    JsonField::Read(json, "levelNumber", data.levelNumber);
}

} // namespace PTQ
