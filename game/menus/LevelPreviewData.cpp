/*
 * Turns the preview description from JSON into defaults and a list of settings. Load reads the
 * text and hands it to Parse, which reads the defaults first and then lays each entry over a copy
 * of them. A failed check anywhere drops the whole result rather than one entry.
 */
#include "game/menus/LevelPreviewData.h"
#include <stdexcept>
#include <string>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/core/ConfigFile.h"

namespace PTQ {

namespace {

// Overwrites the fields the node names and leaves the rest as the caller set them. The ranges are
// checked after reading, so inherited values are covered too.
void ReadLooks(const nlohmann::json& node, LevelPreviewSetting& setting) {
    ConfigFile::Require(node.is_object(), "a preview setting must be an object");
    ConfigFile::ReadMember(node, "radius", setting.radius);
    ConfigFile::ReadMember(node, "fontSize", setting.fontSize);
    ConfigFile::ReadMember(node, "yPos", setting.yPos);
    ConfigFile::Require(setting.radius >= 0.0f, "radius cannot be negative");
    ConfigFile::Require(setting.fontSize > 0, "fontSize must be above 0");
}

} // namespace

std::optional<LevelPreviewData> LevelPreviewData::Load(const std::filesystem::path& file) {
    const std::optional<std::string> text = ConfigFile::ReadText(file, "[LevelPreview]");
    if (!text) {
        return std::nullopt;
    }
    return Parse(*text, file.string());
}

std::optional<LevelPreviewData> LevelPreviewData::Parse(std::string_view json, std::string_view source) {
    try {
        const nlohmann::json root = engine::JsonText::Parse(json);
        ConfigFile::Require(root.is_object(), "the top level must be an object");
        LevelPreviewData data;
        // Must come before the settings, since each entry starts from these values.
        if (const auto defaults = root.find("defaults"); defaults != root.end()) {
            ReadLooks(*defaults, data.defaults);
        }
        // A missing list counts as an empty one, and the result then holds the defaults alone.
        const nlohmann::json settings = root.value("settings", nlohmann::json::array());
        ConfigFile::Require(settings.is_array(), "settings must be a list");
        for (const nlohmann::json& entry : settings) {
            // With the built-in defaults, an entry giving letterCount 5 and radius 80 ends up with
            // radius 80, font size 38 and yPos 20.
            LevelPreviewSetting setting = data.defaults;
            ConfigFile::Require(entry.is_object(), "a preview setting must be an object");
            ConfigFile::Require(entry.contains("letterCount"), "every setting names its letterCount");
            ConfigFile::ReadMember(entry, "letterCount", setting.letterCount);
            ConfigFile::Require(setting.letterCount > 0, "letterCount must be above 0");
            ReadLooks(entry, setting);
            // Entries keep the file's order, and repeated letter counts are not merged.
            data.settings.push_back(setting);
        }
        return data;
    } catch (const std::exception& error) {
        engine::Log::Error("[LevelPreview] " + std::string(source) + " is not a preview description: " + error.what());
        return std::nullopt;
    }
}

} // namespace PTQ
