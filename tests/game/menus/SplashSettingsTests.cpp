/*
 * Runs the splash settings loader over a table of file contents, and once over a path that does
 * not exist. For each row the test writes the text to a temporary file, loads it and compares the
 * values and whether anything was logged. The rows show that a field left out keeps its default
 * silently, while a mistyped or out-of-range one keeps it and leaves a log line.
 */
#include "game/menus/SplashSettings.h"
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"

namespace PTQ {
namespace {

struct SettingsCase {
    const char* name;
    const char* text;
    float sceneLoadDelay;
    const char* probeUrl;
    float probeTimeoutSeconds;
    bool logged;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the raw bytes.
void PrintTo(const SettingsCase& row, std::ostream* out) { *out << row.name; }

class SplashSettingsTest : public ::testing::TestWithParam<SettingsCase> {
protected:
    ~SplashSettingsTest() override {
        // The overload with an error code reports failure without throwing, and an exception must
        // not leave a destructor.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    // The process id keeps test processes running side by side from writing the same file; rows
    // within one process reuse it in turn.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("glyphstead-splash-" + std::to_string(::getpid()) + ".json");
};

constexpr const char* kDefaultUrl = "https://clients3.google.com/generate_204";

TEST_P(SplashSettingsTest, ReadsWhatIsValidAndKeepsTheDefaultsForTheRest) {
    const SettingsCase& row = GetParam();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(file, std::ios::binary) << row.text;
    engine::LogCapture log;
    const SplashSettings settings = SplashSettings::Load(file);
    EXPECT_FLOAT_EQ(settings.sceneLoadDelay, row.sceneLoadDelay);
    EXPECT_EQ(settings.probeUrl, row.probeUrl);
    EXPECT_FLOAT_EQ(settings.probeTimeoutSeconds, row.probeTimeoutSeconds);
    EXPECT_EQ(log.Contains("[SplashSettings]") || log.Contains("[Record]"), row.logged);
}

// Row names become part of the test names, so they must be unique and hold only letters, digits or
// underscores. Zero is judged per field: a delay of 0 is accepted, but a timeout of 0 falls back
// to 10.
INSTANTIATE_TEST_SUITE_P(Files, SplashSettingsTest,
    ::testing::Values(
        SettingsCase{"AllSet", R"({"sceneLoadDelay": 1.5, "probeUrl": "https://a.test/", "probeTimeoutSeconds": 4})",
                     1.5f, "https://a.test/", 4.0f, false},
        SettingsCase{"NoDelayIsAllowed", R"({"sceneLoadDelay": 0})", 0.0f, kDefaultUrl, 10.0f, false},
        SettingsCase{"NotJson", "{ sceneLoadDelay: 1", 3.0f, kDefaultUrl, 10.0f, true},
        SettingsCase{"NotAnObject", "[1, 2]", 3.0f, kDefaultUrl, 10.0f, true},
        SettingsCase{"WrongTypes", R"({"sceneLoadDelay": "3", "probeUrl": 7, "probeTimeoutSeconds": true})",
                     3.0f, kDefaultUrl, 10.0f, true},
        SettingsCase{"OutOfRange", R"({"sceneLoadDelay": -1, "probeUrl": "", "probeTimeoutSeconds": 0})",
                     3.0f, kDefaultUrl, 10.0f, true},
        SettingsCase{"TooLong", R"({"sceneLoadDelay": 1e9, "probeTimeoutSeconds": 1e9})", 3.0f, kDefaultUrl, 10.0f, true}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

TEST(SplashSettingsFileTest, AMissingFileGivesTheDefaultsAndSaysSo) {
    engine::LogCapture log;
    const SplashSettings settings = SplashSettings::Load("/nonexistent/splash.json");
    EXPECT_FLOAT_EQ(settings.sceneLoadDelay, 3.0f);
    EXPECT_EQ(settings.probeUrl, kDefaultUrl);
    EXPECT_FLOAT_EQ(settings.probeTimeoutSeconds, 10.0f);
    EXPECT_TRUE(log.Contains("cannot be read"));
}

} // namespace
} // namespace PTQ
