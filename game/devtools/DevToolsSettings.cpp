#include "game/devtools/DevToolsSettings.h"
#include <optional>
#include <string>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "game/core/ConfigFile.h"

namespace PTQ::MobileTools {

namespace {

constexpr const char* kTag = "[DevToolsSettings]";

void ReadSwitch(const nlohmann::json& node, const char* key, bool& into) {
    const auto found = node.find(key);
    if (found == node.end()) {
        return;
    }
    if (!found->is_boolean()) {
        engine::Log::Warning(fmt::format("{} \"{}\" is not true or false; it stays {}", kTag, key, into));
        return;
    }
    into = found->get<bool>();
}

} // namespace

DevToolsSettings DevToolsSettings::Load(const std::filesystem::path& file) {
    DevToolsSettings settings;
    const std::optional<nlohmann::json> node = ConfigFile::ReadObject(file, kTag);
    if (!node) {
        return settings;
    }
    ReadSwitch(*node, "enableDebugging", settings.enableDebugging);
    ReadSwitch(*node, "enableTextColor", settings.enableTextColor);
    return settings;
}

} // namespace PTQ::MobileTools
