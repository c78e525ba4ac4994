/*
 * Reads the title, the size and the frame rate from a JSON file, starting from the defaults and
 * replacing only the values that pass their checks. Problems are logged and never fail the load,
 * so the caller always gets usable settings.
 */
#include "app/WindowSettings.h"
#include <fstream>
#include <string>
#include <string_view>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[WindowSettings]";

// Beyond these no screen shows the window, and a hand-edited file should not stall the start.
constexpr int kLargestSide = 16384;
constexpr int kFastestFrameRate = 1000;

// value is both the default and the result: it is written only when the entry is valid. A missing
// entry is normal and not logged; 0, 20000 or 1280.5 as a width is logged and leaves it alone.
void ReadWhole(const nlohmann::json& config, const std::filesystem::path& file, const char* name, int most, int& value) {
    const auto found = config.find(name);
    if (found == config.end()) {
        return;
    }
    // The type is tested first because get would throw on text. The range is compared as long
    // long, so 5000000000 is refused before it could be cut down to an int.
    if (!found->is_number_integer() || found->get<long long>() < 1 || found->get<long long>() > most) {
        engine::Log::Error(fmt::format("{} {}: \"{}\" should be a whole number from 1 to {}; keeping {}", kTag,
                                       file.string(), name, most, value));
        return;
    }
    value = found->get<int>();
}

} // namespace

WindowSettings WindowSettings::Load(const std::filesystem::path& appJson) {
    WindowSettings settings;
    std::ifstream file(appJson);
    const nlohmann::json config = engine::JsonText::ParseOrDiscarded(file);
    // A file that is missing or not valid JSON ends up here as well, as a discarded value is no
    // object.
    if (!config.is_object()) {
        engine::Log::Error(fmt::format("{} {} is not a JSON object; the window keeps its defaults", kTag, appJson.string()));
        return settings;
    }
    if (const auto title = config.find("title"); title != config.end()) {
        if (title->is_string()) {
            settings.window.title = title->get<std::string>();
        } else {
            engine::Log::Error(fmt::format("{} {}: \"title\" should be text; keeping \"{}\"", kTag, appJson.string(),
                                           settings.window.title));
        }
    }
    ReadWhole(config, appJson, "windowWidth", kLargestSide, settings.window.width);
    ReadWhole(config, appJson, "windowHeight", kLargestSide, settings.window.height);
    ReadWhole(config, appJson, "targetFrameRate", kFastestFrameRate, settings.targetFrameRate);
    return settings;
}

} // namespace PTQ
