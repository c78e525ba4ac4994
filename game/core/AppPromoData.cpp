/*
 * Converts one promoted app to and from JSON; the key strings in both functions must stay the same
 * for a written entry to read back. Writing emits all four texts, even empty ones.
 */
#include "game/core/AppPromoData.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

void to_json(nlohmann::ordered_json& json, const AppPromoData& data) {
    json = nlohmann::ordered_json::object();
    json["appName"] = data.appName;
    json["imgURL"] = data.imgURL;
    json["androidURL"] = data.androidURL;
    json["iosURL"] = data.iosURL;
}

void from_json(const nlohmann::json& json, AppPromoData& data) {
    JsonField::Read(json, "appName", data.appName);
    JsonField::Read(json, "imgURL", data.imgURL);
    JsonField::Read(json, "androidURL", data.androidURL);
    JsonField::Read(json, "iosURL", data.iosURL);
}

} // namespace PTQ
