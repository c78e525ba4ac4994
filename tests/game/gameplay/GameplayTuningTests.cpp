#include "game/gameplay/GameplayTuning.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace PTQ {
namespace {

GameplayTuning LoadText(const std::string& text) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("glyphstead-tuning-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << text;
    GameplayTuning tuning = GameplayTuning::Load(file);
    std::filesystem::remove(file);
    return tuning;
}

TEST(GameplayTuningTest, ShippedValuesAreRead) {
    const std::filesystem::path file = std::filesystem::path(std::getenv("GLYPHSTEAD_DATA_DIR")) / "config" / "gameplay.json";
    const GameplayTuning shipped = GameplayTuning::Load(file);
    const nlohmann::json authored = nlohmann::json::parse(std::ifstream(file));
    const GameplayTuning edited = LoadText(R"({"coinFlight": {"animationDuration": 1.5, "delayBetweenCoins": 0.2},
        "fingerLine": {"thickness": 20, "lineRoundness": 4, "cubicSpline": false, "cubicSplinePoints": 40}})");
    EXPECT_FLOAT_EQ(shipped.coinAnimationDuration, authored["coinFlight"]["animationDuration"].get<float>());
    EXPECT_FLOAT_EQ(shipped.coinDelayBetweenCoins, authored["coinFlight"]["delayBetweenCoins"].get<float>());
    EXPECT_FLOAT_EQ(shipped.lineThickness, authored["fingerLine"]["thickness"].get<float>());
    EXPECT_EQ(shipped.lineCubicSplinePoints, authored["fingerLine"]["cubicSplinePoints"].get<int>());
    EXPECT_FLOAT_EQ(edited.coinAnimationDuration, 1.5f);
    EXPECT_FLOAT_EQ(edited.coinDelayBetweenCoins, 0.2f);
    EXPECT_FLOAT_EQ(edited.lineThickness, 20.0f);
    EXPECT_EQ(edited.lineRoundness, 4);
    EXPECT_FALSE(edited.lineCubicSpline);
    EXPECT_EQ(edited.lineCubicSplinePoints, 40);
}

TEST(GameplayTuningTest, BadValuesKeepTheDefaults) {
    const GameplayTuning defaults;
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"not JSON", "{coinFlight"},
        {"wrong types", R"({"coinFlight": 3, "fingerLine": {"thickness": "wide", "cubicSpline": 1}})"},
        {"out of range", R"({"coinFlight": {"animationDuration": -1}, "fingerLine": {"lineRoundness": 100000}})"},
    };
    for (const auto& c : cases) {
        const GameplayTuning tuning = LoadText(c.text);
        EXPECT_FLOAT_EQ(tuning.coinAnimationDuration, defaults.coinAnimationDuration) << c.name;
        EXPECT_FLOAT_EQ(tuning.lineThickness, defaults.lineThickness) << c.name;
        EXPECT_EQ(tuning.lineRoundness, defaults.lineRoundness) << c.name;
        EXPECT_EQ(tuning.lineCubicSpline, defaults.lineCubicSpline) << c.name;
    }
    const GameplayTuning missing = GameplayTuning::Load("/nonexistent/gameplay.json");
    EXPECT_EQ(missing.lineCubicSplinePoints, defaults.lineCubicSplinePoints);
}

} // namespace
} // namespace PTQ
