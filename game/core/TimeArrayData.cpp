/*
 * Maps the phase hours to and from the single key "time"; neither function here checks their
 * number or order.
 */
#include "game/core/TimeArrayData.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

void from_json(const nlohmann::json& json, TimeArrayData& data) {
    JsonField::Read(json, "time", data.time);
}

void to_json(nlohmann::json& json, const TimeArrayData& data) {
    json = nlohmann::json{{"time", data.time}};
}

} // namespace PTQ
