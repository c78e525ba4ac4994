#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace PTQ {

// The app versions in the stores, from "latest_app_version".
struct AppUpdateData {
    std::string latestVersion;
    std::string minimumVersion;
    bool forceUpdate = false;
};

void to_json(nlohmann::ordered_json& json, const AppUpdateData& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, AppUpdateData& data);

} // namespace PTQ
