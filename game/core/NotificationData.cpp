/*
 * Converts the reminder settings to and from JSON under matching keys; on writing, each entry of
 * content goes through its own type's conversion, and the keys keep the order assigned here.
 */
#include "game/core/NotificationData.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

void to_json(nlohmann::ordered_json& json, const NotificationData& data) {
    json = nlohmann::ordered_json::object();
    json["content"] = data.content;
    json["timeOfDay"] = data.timeOfDay;
    json["repeatTimes"] = data.repeatTimes;
}

void from_json(const nlohmann::json& json, NotificationData& data) {
    JsonField::Read(json, "content", data.content);
    JsonField::Read(json, "timeOfDay", data.timeOfDay);
    JsonField::Read(json, "repeatTimes", data.repeatTimes);
}

} // namespace PTQ
