/*
 * Reads the two online settings from a JSON file and judges each on its own: a bad value is logged
 * and keeps that field's default, while the other still applies.
 */
#include "game/online/AppHelpersConfig.h"
#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "game/core/ConfigFile.h"
#include "game/core/JsonField.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[OnlineConfig]";
constexpr std::size_t kDevKeyLength = 22;

// The cast is needed because std::isalnum is undefined for negative values, which a plain char may
// hold.
bool IsLetterOrDigit(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

} // namespace

AppHelpersConfig AppHelpersConfig::Load(const std::filesystem::path& file) {
    AppHelpersConfig config;
    const std::optional<nlohmann::json> found = ConfigFile::ReadObject(file, kTag);
    if (!found) {
        return config;
    }
    // A key of the wrong form stays out: the service would refuse it anyway, and the log says why.
    std::string key;
    JsonField::Read(*found, "attributionDevKey", key);
    // Both tests must hold: 22 characters with a dash among them fail, and an empty key fails on
    // its length.
    if (key.size() == kDevKeyLength && std::all_of(key.begin(), key.end(), IsLetterOrDigit)) {
        config.attributionDevKey = std::move(key);
    } else {
        engine::Log::Error(std::string(kTag) + " attributionDevKey \"" + key +
                           "\" is not 22 letters and digits; left empty");
    }
    std::string mode;
    JsonField::Read(*found, "notificationMode", mode);
    // Text that names no mode leaves notificationMode at the NoQueue it was created with.
    if (const std::optional<OperatingMode> parsed = ParseOperatingMode(mode)) {
        config.notificationMode = *parsed;
    } else {
        engine::Log::Error(std::string(kTag) + " notificationMode \"" + mode + "\" is not a mode; NoQueue is used");
    }
    return config;
}

} // namespace PTQ
