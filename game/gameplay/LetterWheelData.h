#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "game/gameplay/ScaleInfo.h"

namespace PTQ {

// The letter wheel's authored looks and feel (data/config/letter_wheel.json): the reach of a
// letter, the layouts per number of letters, the tile and line sizes, and the colours by their
// theme palette names.
struct LetterWheelData {
    float selectThreshold = 80.0f;
    bool lineFollowsFinger = true;
    // Side of a tile at scale 1, and how far the circle behind reaches beyond the letters' circle.
    float tileSize = 150.0f;
    float circleMargin = 125.0f;
    std::string normalTextColor = "textDark";
    std::string selectedTextColor = "text";
    float lineThickness = 16.0f;
    int lineRoundness = 10;
    bool lineCubicSpline = false;
    int lineCubicSplinePoints = 0;
    std::string lineColor = "primary";
    std::vector<ScaleInfo> scaleInfos;

    // Absent fields keep the defaults above; nothing (logged with the reason) when the file
    // cannot be read or a value is of the wrong kind or out of range.
    static std::optional<LetterWheelData> Load(const std::filesystem::path& file);
    static std::optional<LetterWheelData> Parse(std::string_view json, std::string_view source);
};

} // namespace PTQ
