/*
 * Converts one reminder's two texts to and from JSON; writing starts from a fresh object, so
 * nothing the target held before survives.
 */
#include "game/core/NotificationItem.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

void to_json(nlohmann::ordered_json& json, const NotificationItem& data) {
    json = nlohmann::ordered_json::object();
    json["title"] = data.title;
    json["body"] = data.body;
}

void from_json(const nlohmann::json& json, NotificationItem& data) {
    JsonField::Read(json, "title", data.title);
    JsonField::Read(json, "body", data.body);
}

} // namespace PTQ
