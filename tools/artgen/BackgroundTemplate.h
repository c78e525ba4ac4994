#pragma once
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "tools/artgen/ChapterStyle.h"
#include "tools/artgen/SceneLayer.h"

namespace PTQ::Tools {

// The "<art>_bg" template of a chapter: its layers, the materials that tint them and the
// components that run the day cycle and drift the clouds (format in data/art/README.md).
class BackgroundTemplate {
public:
    // Where the day's colour keys sit on the cycle: dawn, day, dusk, night held, dawn again.
    static constexpr double kDawn = 0.0;
    static constexpr double kDay = 0.25;
    static constexpr double kDusk = 0.5;
    static constexpr double kNightFrom = 0.7;
    static constexpr double kNightTo = 0.85;
    // Cloud drift, in texture widths per second.
    static constexpr double kCloudSpeed = 0.01;

    // Throws std::runtime_error when a layer's material has no day cycle.
    static nlohmann::ordered_json Make(const ChapterStyle& style, const std::vector<SceneLayer>& layers);
    static std::string ImageName(const ChapterStyle& style, const SceneLayer& layer);
    static std::string Name(const ChapterStyle& style) { return style.artName + "_bg"; }
    static std::string ThumbnailName(const ChapterStyle& style) { return style.artName + "_thumb"; }
};

} // namespace PTQ::Tools
