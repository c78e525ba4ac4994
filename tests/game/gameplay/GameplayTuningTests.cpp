/*
 * Checks how GameplayTuning::Load turns a JSON file into the two coin flight times, for the
 * shipped file, for edited text and for input it must reject. Load takes a path, so text cases
 * pass through LoadText, which writes a temporary file first. GLYPHSTEAD_DATA_DIR must be set
 * before the run, because the shipped file is found through it.
 */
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

// The process id keeps test processes running side by side apart. Within one process the name
// repeats, so calls must follow one another, each removing its file.
GameplayTuning LoadText(const std::string& text) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("glyphstead-tuning-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary destroyed at the end of this statement, so the text is flushed and
    // closed before Load opens the file.
    std::ofstream(file) << text;
    GameplayTuning tuning = GameplayTuning::Load(file);
    std::filesystem::remove(file);
    return tuning;
}

TEST(GameplayTuningTest, ShippedAndEditedValuesAreRead) {
    const std::filesystem::path file = std::filesystem::path(std::getenv("GLYPHSTEAD_DATA_DIR")) / "config" / "gameplay.json";
    const GameplayTuning shipped = GameplayTuning::Load(file);
    // Expected values come from the same file, so retuning it needs no change here. The json is
    // const and its operator[] cannot add a missing key, so both keys must exist.
    const nlohmann::json authored = nlohmann::json::parse(std::ifstream(file));
    EXPECT_FLOAT_EQ(shipped.coinAnimationDuration, authored["coinFlight"]["animationDuration"].get<float>());
    EXPECT_FLOAT_EQ(shipped.coinDelayBetweenCoins, authored["coinFlight"]["delayBetweenCoins"].get<float>());

    const GameplayTuning edited = LoadText(R"({"coinFlight": {"animationDuration": 1.5, "delayBetweenCoins": 0.2}})");
    EXPECT_FLOAT_EQ(edited.coinAnimationDuration, 1.5f);
    EXPECT_FLOAT_EQ(edited.coinDelayBetweenCoins, 0.2f);
}

// The cases fail at successive depths: parsing, the section, the value types, then the range.
// Values of -1 and 60 must give the defaults, not the nearest allowed number.
TEST(GameplayTuningTest, BadValuesKeepTheDefaults) {
    const GameplayTuning defaults;
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"not JSON", "{coinFlight"},
        {"not an object", R"({"coinFlight": 3})"},
        {"wrong types", R"({"coinFlight": {"animationDuration": "slow", "delayBetweenCoins": true}})"},
        {"out of range", R"({"coinFlight": {"animationDuration": -1, "delayBetweenCoins": 60}})"},
    };
    for (const auto& c : cases) {
        const GameplayTuning tuning = LoadText(c.text);
        EXPECT_FLOAT_EQ(tuning.coinAnimationDuration, defaults.coinAnimationDuration) << c.name;
        EXPECT_FLOAT_EQ(tuning.coinDelayBetweenCoins, defaults.coinDelayBetweenCoins) << c.name;
    }
    // LoadText creates its file each time, so a missing file needs a path of its own.
    const GameplayTuning missing = GameplayTuning::Load("/nonexistent/gameplay.json");
    EXPECT_FLOAT_EQ(missing.coinAnimationDuration, defaults.coinAnimationDuration);
}

} // namespace
} // namespace PTQ
