/*
 * Lays the members of one JSON object over the default timing. Each member is checked by itself
 * and replaces its default only if it passes, so one bad value does not discard the others.
 */
#include "game/menus/SplashSettings.h"
#include <cmath>
#include <optional>
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "game/core/JsonField.h"
#include "game/core/ConfigFile.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[SplashSettings]";
// Longer than this and the player would take the splash for a hang.
constexpr float kLongestSeconds = 60.0f;

// value starts as the default, so a member that Read leaves alone passes through unchanged. The
// limit itself is allowed: 60 is kept and 60.5 refused. Zero passes for sceneLoadDelay but not for
// probeTimeoutSeconds.
void ReadSeconds(const nlohmann::json& node, std::string_view name, float& field, bool zeroAllowed) {
    float value = field;
    JsonField::Read(node, name, value);
    const bool inRange = std::isfinite(value) && value <= kLongestSeconds && (zeroAllowed ? value >= 0.0f : value > 0.0f);
    if (inRange) {
        field = value;
    } else {
        engine::Log::Warning(std::string(kTag) + " " + std::string(name) + " is out of range; keeping the default");
    }
}

} // namespace

SplashSettings SplashSettings::Load(const std::filesystem::path& file) {
    SplashSettings settings;
    const std::optional<nlohmann::json> found = ConfigFile::ReadObject(file, kTag);
    if (!found) {
        return settings;
    }
    const nlohmann::json& node = *found;
    ReadSeconds(node, "sceneLoadDelay", settings.sceneLoadDelay, true);
    ReadSeconds(node, "probeTimeoutSeconds", settings.probeTimeoutSeconds, false);
    // Read into a copy, so that an empty string in the file cannot overwrite the default.
    std::string url = settings.probeUrl;
    JsonField::Read(node, "probeUrl", url);
    if (url.empty()) {
        engine::Log::Warning(std::string(kTag) + " probeUrl is empty; keeping the default");
    } else {
        settings.probeUrl = std::move(url);
    }
    return settings;
}

} // namespace PTQ
