/*
 * Loads window settings from JSON and checks the title, size and frame rate that come out. One
 * test reads the configuration in the data folder; the other runs a table of texts, most of them
 * damaged, through a single temporary file. Each table case also counts the log entries tagged
 * [WindowSettings], so a value that falls back to its default must be reported as well.
 */
#include "app/WindowSettings.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include "engine/core/LogCapture.h"
#include "tests/TestDataDir.h"

namespace PTQ {
namespace {

TEST(WindowSettings, TheShippedFileSetsTheWindowAndFrameRate) {
    const WindowSettings settings = WindowSettings::Load(DataDir() / "config/app.json");
    EXPECT_EQ(settings.window.title, "Glyphstead");
    EXPECT_EQ(settings.window.width, 540);
    EXPECT_EQ(settings.window.height, 960);
    EXPECT_EQ(settings.targetFrameRate, 60);
}

// A hand-edited file must never stop the game at start: each bad value keeps its default.
TEST(WindowSettings, ValuesOfTheWrongKindOrOutOfRangeKeepTheirDefaults) {
    struct Case {
        const char* json;
        const char* title;
        int width;
        int height;
        int frameRate;
        // One error for each bad value, so "wide", 1e20 and 2.5 make 3. A text that is no object,
        // or does not parse, counts once as a whole.
        std::size_t errors;
    };
    const Case cases[] = {
        {R"({"title": 5, "windowWidth": 720})", "Glyphstead", 720, 960, 60, 1},
        {R"({"windowWidth": "wide", "windowHeight": 1e20, "targetFrameRate": 2.5})", "Glyphstead", 540, 960, 60, 3},
        {R"({"windowWidth": 0, "windowHeight": -960, "targetFrameRate": 99999999999})", "Glyphstead", 540, 960, 60, 3},
        {R"({"title": "Tall", "windowHeight": 1280, "targetFrameRate": 30})", "Tall", 540, 1280, 30, 0},
        {R"([540, 960])", "Glyphstead", 540, 960, 60, 1},
        {R"({"title": )", "Glyphstead", 540, 960, 60, 1},
    };
    // The process id keeps test runs going on at the same time from overwriting each other's file.
    const auto file = std::filesystem::temp_directory_path() / ("glyphstead-app-" + std::to_string(::getpid()) + ".json");
    for (const Case& c : cases) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Load opens the file.
        std::ofstream(file, std::ios::trunc) << c.json;
        // Made anew for each case, so the count holds no errors from the case before.
        engine::LogCapture log;
        const WindowSettings settings = WindowSettings::Load(file);
        EXPECT_EQ(settings.window.title, c.title) << c.json;
        EXPECT_EQ(settings.window.width, c.width) << c.json;
        EXPECT_EQ(settings.window.height, c.height) << c.json;
        EXPECT_EQ(settings.targetFrameRate, c.frameRate) << c.json;
        EXPECT_EQ(log.Count("[WindowSettings]"), c.errors) << c.json;
    }
    std::filesystem::remove(file);
}

} // namespace
} // namespace PTQ
