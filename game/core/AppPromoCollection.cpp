/*
 * Converts the carousel settings to and from JSON under the same three keys. Writing starts from a
 * fresh object, so earlier content is dropped and the keys keep their written order.
 */
#include "game/core/AppPromoCollection.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

void to_json(nlohmann::ordered_json& json, const AppPromoCollection& data) {
    json = nlohmann::ordered_json::object();
    json["data"] = data.data;
    json["levelNumber"] = data.levelNumber;
    json["timeInterval"] = data.timeInterval;
}

void from_json(const nlohmann::json& json, AppPromoCollection& data) {
    JsonField::Read(json, "data", data.data);
    JsonField::Read(json, "levelNumber", data.levelNumber);
    JsonField::Read(json, "timeInterval", data.timeInterval);
}

} // namespace PTQ
