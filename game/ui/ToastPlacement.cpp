/*
 * Reads the toast strip's position and size from a JSON file, starting from the defaults and
 * replacing each value only when the one read is within its range.
 */
#include "game/ui/ToastPlacement.h"
#include <optional>
#include <string>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/core/JsonField.h"
#include "game/core/TextAsset.h"

namespace PTQ {

namespace {

void ReadWithin(const nlohmann::json& node, const char* name, float low, float high, float& field) {
    // Starts from the current value, so a member that Read leaves alone passes the check and stays
    // as it was. The bounds are inclusive: a width of 1080 is taken, while 2000 logs a warning and
    // keeps 880.
    float value = field;
    JsonField::Read(node, name, value);
    if (value >= low && value <= high) {
        field = value;
    } else {
        engine::Log::Warning(std::string("[ToastPlacement] ") + name + " is out of range; keeping the default");
    }
}

} // namespace

ToastPlacement ToastPlacement::Load(const std::filesystem::path& file) {
    ToastPlacement placement;
    const std::optional<std::string> text = TextAsset::At(file).ReadText();
    if (!text) {
        return placement;
    }
    const nlohmann::json node = engine::JsonText::ParseOrDiscarded(*text);
    // Has to come before value(), which throws on JSON that is not an object.
    if (!node.is_object()) {
        engine::Log::Error("[ToastPlacement] " + file.string() + " does not parse; using the defaults");
        return placement;
    }
    const nlohmann::json toast = node.value("toast", nlohmann::json::object());
    ReadWithin(toast, "centreY", -960.0f, 960.0f, placement.centreY);
    ReadWithin(toast, "width", 100.0f, 1080.0f, placement.width);
    ReadWithin(toast, "height", 60.0f, 600.0f, placement.height);
    return placement;
}

} // namespace PTQ
