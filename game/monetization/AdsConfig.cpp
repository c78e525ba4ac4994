/*
 * Reads the ad settings from a JSON file into a plain struct of strings. Load starts from an empty
 * struct and lets ReadChecked copy in the app key and the unit ids, so a value of the wrong form
 * costs its own field and the others still load. The platform name is taken as it stands, and an
 * empty one brings a warning.
 */
#include "game/monetization/AdsConfig.h"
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

constexpr std::string_view kTag = "[AdsConfig]";
constexpr std::size_t kAppKeyLength = 9;
constexpr std::size_t kUnitIdLength = 16;

// The cast matters: std::isxdigit is undefined for a negative char, which a non-ASCII byte can be.
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool IsLowerOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// A value of the wrong form stays out: the client would refuse it anyway, and the log says why.
void ReadChecked(const nlohmann::json& node, std::string_view name, std::size_t length, bool (*allowed)(char),
                 std::string& field) {
    std::string value;
    JsonField::Read(node, name, value);
    // The size test also keeps out an empty value, since std::all_of is true for an empty range.
    // With a length of 9, "12ab" fails on its size of 4 before a character is looked at.
    if (value.size() == length && std::all_of(value.begin(), value.end(), allowed)) {
        field = std::move(value);
        return;
    }
    engine::Log::Error(std::string(kTag) + " " + std::string(name) + " \"" + value + "\" is not " +
                       std::to_string(length) + " characters of the right kind; left empty");
}

} // namespace

AdsConfig AdsConfig::Load(const std::filesystem::path& file) {
    AdsConfig config;
    const std::optional<nlohmann::json> found = ConfigFile::ReadObject(file, kTag);
    if (!found) {
        return config;
    }
    ReadChecked(*found, "appKey", kAppKeyLength, &IsHexDigit, config.appKey);
    ReadChecked(*found, "interstitialUnitId", kUnitIdLength, &IsLowerOrDigit, config.interstitialUnitId);
    ReadChecked(*found, "rewardedUnitId", kUnitIdLength, &IsLowerOrDigit, config.rewardedUnitId);
    ReadChecked(*found, "bannerUnitId", kUnitIdLength, &IsLowerOrDigit, config.bannerUnitId);
    JsonField::Read(*found, "adPlatform", config.adPlatform);
    if (config.adPlatform.empty()) {
        engine::Log::Warning(std::string(kTag) + " adPlatform is empty; impressions name no platform");
    }
    return config;
}

} // namespace PTQ
