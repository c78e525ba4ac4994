/*
 * Loads the debug console's two switches from a JSON object, starting from the struct's defaults
 * so that a failed read still gives a usable result.
 */
#include "game/devtools/DevToolsSettings.h"
#include <optional>
#include <nlohmann/json.hpp>
#include "game/core/ConfigFile.h"
#include "game/core/JsonField.h"

namespace PTQ::MobileTools {

namespace {

constexpr const char* kTag = "[DevToolsSettings]";

} // namespace

DevToolsSettings DevToolsSettings::Load(const std::filesystem::path& file) {
    DevToolsSettings settings;
    const std::optional<nlohmann::json> node = ConfigFile::ReadObject(file, kTag);
    if (!node) {
        return settings;
    }
    // Read is handed the field itself, which still holds its default of false at this point.
    JsonField::Read(*node, "enableDebugging", settings.enableDebugging);
    JsonField::Read(*node, "enableTextColor", settings.enableTextColor);
    return settings;
}

} // namespace PTQ::MobileTools
