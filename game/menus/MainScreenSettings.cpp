/*
 * Reads three vertical positions from a JSON file over built-in defaults. Load fetches the object,
 * and ReadPosition checks each value by itself, so one bad position does not cost the others.
 */
#include "game/menus/MainScreenSettings.h"
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "game/core/JsonField.h"
#include "game/core/ConfigFile.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[MainScreenSettings]";
// Half the 1920-unit design height: beyond it a part would rest off the page.
constexpr float kHalfPage = 960.0f;

void ReadPosition(const nlohmann::json& node, std::string_view name, float& field) {
    // Starts from the default, so a member that leaves it untouched passes the check. A value of
    // 1200 is refused with a warning, while -520 is accepted.
    float value = field;
    JsonField::Read(node, name, value);
    if (std::isfinite(value) && std::abs(value) <= kHalfPage) {
        field = value;
    } else {
        engine::Log::Warning(std::string(kTag) + " " + std::string(name) + " is off the page; keeping the default");
    }
}

} // namespace

MainScreenSettings MainScreenSettings::Load(const std::filesystem::path& file) {
    MainScreenSettings settings;
    const std::optional<nlohmann::json> found = ConfigFile::ReadObject(file, kTag);
    // Without a readable object the defaults are returned, so callers always get a usable result.
    if (!found) {
        return settings;
    }
    const nlohmann::json& node = *found;
    ReadPosition(node, "titleEndPosY", settings.titleEndPosY);
    ReadPosition(node, "tutorialPlayYPos", settings.tutorialPlayYPos);
    ReadPosition(node, "regularPlayYPos", settings.regularPlayYPos);
    return settings;
}

} // namespace PTQ
