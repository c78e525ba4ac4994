/*
 * Turns an item count into JSON and back; a load overwrites only the fields whose members are
 * present and correctly typed.
 */
#include "game/core/ItemCountData.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

void to_json(nlohmann::ordered_json& json, const ItemCountData& data) {
    json = nlohmann::ordered_json::object();
    json["id"] = data.id;
    json["count"] = data.count;
}

void from_json(const nlohmann::json& json, ItemCountData& data) {
    JsonField::Read(json, "id", data.id);
    JsonField::Read(json, "count", data.count);
}

} // namespace PTQ
