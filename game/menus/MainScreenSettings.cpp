#include "game/menus/MainScreenSettings.h"
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/core/JsonField.h"
#include "game/core/TextAsset.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[MainScreenSettings]";
// Half the 1920-unit design height: beyond it a part would rest off the page.
constexpr float kHalfPage = 960.0f;

void ReadPosition(const nlohmann::json& node, std::string_view name, float& field) {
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
    const std::optional<std::string> text = TextAsset::At(file).ReadText();
    if (!text) {
        engine::Log::Error(std::string(kTag) + " " + file.string() + " cannot be read; using the defaults");
        return settings;
    }
    const nlohmann::json node = engine::JsonText::ParseOrDiscarded(*text);
    if (!node.is_object()) {
        engine::Log::Error(std::string(kTag) + " " + file.string() + " does not parse; using the defaults");
        return settings;
    }
    ReadPosition(node, "titleEndPosY", settings.titleEndPosY);
    ReadPosition(node, "tutorialPlayYPos", settings.tutorialPlayYPos);
    ReadPosition(node, "regularPlayYPos", settings.regularPlayYPos);
    return settings;
}

} // namespace PTQ
