/*
 * Checks how the resting positions of the main screen are read from JSON. Each table row is
 * written to a temporary file, loaded while the log is captured, and compared field by field with
 * the expected values. A value that is absent, of the wrong kind or out of range leaves its
 * default in place, and all but the absent kind must also be logged.
 */
#include "game/menus/MainScreenSettings.h"
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"

namespace PTQ {
namespace {

struct PositionsCase {
    const char* name;
    const char* text;
    float titleEndPosY;
    float tutorialPlayYPos;
    float regularPlayYPos;
    bool logged;
};

// The test framework finds this overload by the argument's type and prints the row's name in place
// of its raw bytes.
void PrintTo(const PositionsCase& row, std::ostream* out) { *out << row.name; }

class MainScreenSettingsTest : public ::testing::TestWithParam<PositionsCase> {
protected:
    ~MainScreenSettingsTest() override {
        // The error code keeps remove from throwing, which a destructor must not do.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    // The process id separates test processes running side by side. Within one process the rows
    // run in turn, and each overwrites the file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("glyphstead-main-screen-" + std::to_string(::getpid()) + ".json");
};

// Expected values come from a default-constructed object, so a changed default needs no change in
// the table.
const MainScreenSettings kDefaults;

TEST_P(MainScreenSettingsTest, ReadsWhatIsOnThePageAndKeepsTheDefaultsForTheRest) {
    const PositionsCase& row = GetParam();
    std::ofstream(file, std::ios::binary) << row.text;
    // The capture has to exist before Load runs, or the messages would be missed.
    engine::LogCapture log;
    const MainScreenSettings settings = MainScreenSettings::Load(file);
    EXPECT_FLOAT_EQ(settings.titleEndPosY, row.titleEndPosY);
    EXPECT_FLOAT_EQ(settings.tutorialPlayYPos, row.tutorialPlayYPos);
    EXPECT_FLOAT_EQ(settings.regularPlayYPos, row.regularPlayYPos);
    // Either tag will do, since this test cares that a problem was reported and not which layer
    // reported it.
    EXPECT_EQ(log.Contains("[MainScreenSettings]") || log.Contains("[Record]"), row.logged);
}

// SomeSet shows that leaving a key out is no error. WrongTypes shows that the text "300" is not
// converted to a number.
INSTANTIATE_TEST_SUITE_P(Files, MainScreenSettingsTest,
    ::testing::Values(
        PositionsCase{"AllSet", R"({"titleEndPosY": 300, "tutorialPlayYPos": -100, "regularPlayYPos": -600})",
                      300.0f, -100.0f, -600.0f, false},
        PositionsCase{"SomeSet", R"({"regularPlayYPos": -700})", kDefaults.titleEndPosY, kDefaults.tutorialPlayYPos,
                      -700.0f, false},
        PositionsCase{"NotJson", "{ titleEndPosY: 1", kDefaults.titleEndPosY, kDefaults.tutorialPlayYPos,
                      kDefaults.regularPlayYPos, true},
        PositionsCase{"WrongTypes", R"({"titleEndPosY": "300", "regularPlayYPos": true})", kDefaults.titleEndPosY,
                      kDefaults.tutorialPlayYPos, kDefaults.regularPlayYPos, true},
        PositionsCase{"OffThePage", R"({"titleEndPosY": 5000, "tutorialPlayYPos": -961})", kDefaults.titleEndPosY,
                      kDefaults.tutorialPlayYPos, kDefaults.regularPlayYPos, true}),
    [](const ::testing::TestParamInfo<PositionsCase>& info) { return std::string(info.param.name); });

TEST(MainScreenSettingsFileTest, AMissingFileGivesTheDefaultsAndSaysSo) {
    engine::LogCapture log;
    const MainScreenSettings settings = MainScreenSettings::Load("/nonexistent/main_screen.json");
    EXPECT_FLOAT_EQ(settings.regularPlayYPos, kDefaults.regularPlayYPos);
    EXPECT_TRUE(log.Contains("cannot be read"));
}

TEST(MainScreenSettingsFileTest, TheShippedFileReadsCleanly) {
    engine::LogCapture log;
    MainScreenSettings::Load(std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data/config/main_screen.json");
    EXPECT_FALSE(log.Contains("[MainScreenSettings]"));
}

} // namespace
} // namespace PTQ
