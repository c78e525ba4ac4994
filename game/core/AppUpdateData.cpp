/*
 * Converts the version record to and from JSON with matching keys on both sides. The two versions
 * stay plain text here, neither parsed nor compared, and a written record carries all three
 * members.
 */
#include "game/core/AppUpdateData.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

void to_json(nlohmann::ordered_json& json, const AppUpdateData& data) {
    json = nlohmann::ordered_json::object();
    json["latestVersion"] = data.latestVersion;
    json["minimumVersion"] = data.minimumVersion;
    json["forceUpdate"] = data.forceUpdate;
}

void from_json(const nlohmann::json& json, AppUpdateData& data) {
    JsonField::Read(json, "latestVersion", data.latestVersion);
    JsonField::Read(json, "minimumVersion", data.minimumVersion);
    JsonField::Read(json, "forceUpdate", data.forceUpdate);
}

} // namespace PTQ
