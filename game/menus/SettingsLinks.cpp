/*
 * Reads two page addresses from a config file over their built-in defaults. Load starts from a
 * default SettingsLinks and lets ReadLink replace one field at a time, so one bad address does not
 * affect the other.
 */
#include "game/menus/SettingsLinks.h"
#include <optional>
#include <string_view>
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "game/core/ConfigFile.h"
#include "game/core/JsonField.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[SettingsLinks]";
constexpr std::string_view kScheme = "https://";

void ReadLink(const nlohmann::json& node, std::string_view name, std::string& field) {
    // Starts as the default, so if the read leaves it untouched, the default passes the check and
    // is written back unchanged.
    std::string value = field;
    JsonField::Read(node, name, value);
    if (value.starts_with(kScheme) && value.size() > kScheme.size()) {
        field = value;
    } else {
        engine::Log::Warning(std::string(kTag) + " " + std::string(name) + " is no https address; keeping the default");
    }
}

} // namespace

SettingsLinks SettingsLinks::Load(const std::filesystem::path& file) {
    SettingsLinks links;
    const std::optional<nlohmann::json> found = ConfigFile::ReadObject(file, kTag);
    if (!found) {
        return links;
    }
    ReadLink(*found, "privacyPolicyUrl", links.privacyPolicyUrl);
    ReadLink(*found, "termsOfServicesUrl", links.termsOfServicesUrl);
    return links;
}

} // namespace PTQ
