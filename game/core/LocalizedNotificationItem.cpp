/*
 * Converts one language's reminder texts to and from JSON under the same two keys, so written
 * items can be read back; the list relies on NotificationItem's own conversions.
 */
#include "game/core/LocalizedNotificationItem.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

void to_json(nlohmann::ordered_json& json, const LocalizedNotificationItem& data) {
    json = nlohmann::ordered_json::object();
    json["language"] = data.language;
    json["data"] = data.data;
}

void from_json(const nlohmann::json& json, LocalizedNotificationItem& data) {
    JsonField::Read(json, "language", data.language);
    JsonField::Read(json, "data", data.data);
}

} // namespace PTQ
