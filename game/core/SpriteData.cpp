/*
 * Converts an icon entry to and from JSON; the ordered object writes id, icon and bgColor in that
 * sequence, and reading goes field by field.
 */
#include "game/core/SpriteData.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

void to_json(nlohmann::ordered_json& json, const SpriteData& data) {
    json = nlohmann::ordered_json::object();
    json["id"] = data.id;
    json["icon"] = data.icon;
    json["bgColor"] = data.bgColor;
}

void from_json(const nlohmann::json& json, SpriteData& data) {
    JsonField::Read(json, "id", data.id);
    JsonField::Read(json, "icon", data.icon);
    JsonField::Read(json, "bgColor", data.bgColor);
}

} // namespace PTQ
