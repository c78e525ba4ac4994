/*
 * Turns a JSON description of the wheel into a LetterWheelData, or into nothing. Load fetches the
 * text and passes it to Parse, which starts from a default-built object, overlays the members the
 * JSON holds and checks the result before handing it back. Failures inside Parse travel as
 * exceptions to a single handler, so the caller gets either a fully checked object or nullopt, not
 * one filled halfway.
 */
#include "game/gameplay/LetterWheelData.h"
#include <stdexcept>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/core/ConfigFile.h"

namespace PTQ {

std::optional<LetterWheelData> LetterWheelData::Load(const std::filesystem::path& file) {
    const std::optional<std::string> text = ConfigFile::ReadText(file, "[LetterWheel]");
    if (!text) {
        return std::nullopt;
    }
    return Parse(*text, file.string());
}

std::optional<LetterWheelData> LetterWheelData::Parse(std::string_view json, std::string_view source) {
    try {
        const nlohmann::json root = engine::JsonText::Parse(json);
        LetterWheelData data;
        ConfigFile::ReadMember(root, "selectThreshold", data.selectThreshold);
        ConfigFile::ReadMember(root, "lineFollowsFinger", data.lineFollowsFinger);
        ConfigFile::ReadMember(root, "tileSize", data.tileSize);
        ConfigFile::ReadMember(root, "circleMargin", data.circleMargin);
        ConfigFile::ReadMember(root, "normalTextColor", data.normalTextColor);
        ConfigFile::ReadMember(root, "selectedTextColor", data.selectedTextColor);
        if (const auto line = root.find("line"); line != root.end()) {
            ConfigFile::ReadMember(*line, "thickness", data.lineThickness);
            ConfigFile::ReadMember(*line, "roundness", data.lineRoundness);
            ConfigFile::ReadMember(*line, "cubicSpline", data.lineCubicSpline);
            ConfigFile::ReadMember(*line, "cubicSplinePoints", data.lineCubicSplinePoints);
            ConfigFile::ReadMember(*line, "color", data.lineColor);
        }
        // A missing list is read as an empty array and leaves scaleInfos empty. One entry out of
        // range rejects the whole description, not just that entry.
        for (const nlohmann::json& entry : root.value("scaleInfos", nlohmann::json::array())) {
            ScaleInfo info;
            ConfigFile::ReadMember(entry, "letterCount", info.letterCount);
            ConfigFile::ReadMember(entry, "letterScale", info.letterScale);
            ConfigFile::ReadMember(entry, "rectTransformSize", info.rectTransformSize);
            ConfigFile::Require(info.letterCount > 0 && info.letterScale > 0 && info.rectTransformSize > 0,
                  "a scaleInfos entry needs a positive letterCount, letterScale and rectTransformSize");
            data.scaleInfos.push_back(info);
        }
        // The checks run after the overlay, so they judge the values that will really be used. A
        // lineThickness of 0 passes, while a selectThreshold of 0 does not.
        ConfigFile::Require(data.selectThreshold > 0, "selectThreshold must be above 0");
        ConfigFile::Require(data.tileSize > 0, "tileSize must be above 0");
        ConfigFile::Require(data.lineThickness >= 0 && data.lineRoundness >= 0 && data.lineCubicSplinePoints >= 0,
              "the line's sizes cannot be negative");
        return data;
    } catch (const std::exception& error) {
        // Syntax errors, wrong types and failed checks all end here; source only serves to name
        // the input in the log.
        engine::Log::Error("[LetterWheel] " + std::string(source) + " is not a wheel description: " + error.what());
        return std::nullopt;
    }
}

} // namespace PTQ
