#include "game/gameplay/LetterWheelData.h"
#include <stdexcept>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/core/ConfigFile.h"

namespace PTQ {

namespace {

template <typename T>
void Read(const nlohmann::json& node, const char* key, T& into) {
    if (const auto found = node.find(key); found != node.end()) {
        into = found->get<T>();
    }
}

void Check(bool holds, const std::string& what) {
    if (!holds) {
        throw std::invalid_argument(what);
    }
}

} // namespace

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
        Read(root, "selectThreshold", data.selectThreshold);
        Read(root, "lineFollowsFinger", data.lineFollowsFinger);
        Read(root, "tileSize", data.tileSize);
        Read(root, "circleMargin", data.circleMargin);
        Read(root, "normalTextColor", data.normalTextColor);
        Read(root, "selectedTextColor", data.selectedTextColor);
        if (const auto line = root.find("line"); line != root.end()) {
            Read(*line, "thickness", data.lineThickness);
            Read(*line, "roundness", data.lineRoundness);
            Read(*line, "cubicSpline", data.lineCubicSpline);
            Read(*line, "cubicSplinePoints", data.lineCubicSplinePoints);
            Read(*line, "color", data.lineColor);
        }
        for (const nlohmann::json& entry : root.value("scaleInfos", nlohmann::json::array())) {
            ScaleInfo info;
            Read(entry, "letterCount", info.letterCount);
            Read(entry, "letterScale", info.letterScale);
            Read(entry, "rectTransformSize", info.rectTransformSize);
            Check(info.letterCount > 0 && info.letterScale > 0 && info.rectTransformSize > 0,
                  "a scaleInfos entry needs a positive letterCount, letterScale and rectTransformSize");
            data.scaleInfos.push_back(info);
        }
        Check(data.selectThreshold > 0, "selectThreshold must be above 0");
        Check(data.tileSize > 0, "tileSize must be above 0");
        Check(data.lineThickness >= 0 && data.lineRoundness >= 0 && data.lineCubicSplinePoints >= 0,
              "the line's sizes cannot be negative");
        return data;
    } catch (const std::exception& error) {
        engine::Log::Error("[LetterWheel] " + std::string(source) + " is not a wheel description: " + error.what());
        return std::nullopt;
    }
}

} // namespace PTQ
