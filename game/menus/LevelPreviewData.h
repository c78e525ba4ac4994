#pragma once
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>
#include "game/menus/LevelPreviewSetting.h"

namespace PTQ {

// The level tiles' letter previews (data/config/level_preview.json): the preview as the tile is
// made (the defaults, kept for letter counts without a setting) and a setting per letter count.
struct LevelPreviewData {
    LevelPreviewSetting defaults{0, 72.0f, 38, 20.0f};
    std::vector<LevelPreviewSetting> settings;

    // Nothing (logged with the reason) when the file cannot be read or a value is of the wrong
    // kind or out of range; absent fields keep the defaults above.
    static std::optional<LevelPreviewData> Load(const std::filesystem::path& file);
    static std::optional<LevelPreviewData> Parse(std::string_view json, std::string_view source);
};

} // namespace PTQ
