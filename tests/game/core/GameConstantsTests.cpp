/*
 * Checks the constants that do more than hold a value: the challenge mode flag, which logs when
 * assigned, and the store links and support mail, which come from the loaded device configuration.
 * The configuration tests first use a scratch file with known values, then the shipped one, where
 * only the form of the values is checked.
 */
#include "game/core/GameConstants.h"
#include <filesystem>
#include <fstream>
#include <string>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"
#include "engine/device/Device.h"

namespace PTQ {
namespace {

TEST(GameConstantsTest, ChallengeModeLogsEveryChange) {
    engine::LogCapture capture;
    // Looks like a plain bool, but the assignment itself writes the log line.
    GameConstants::isChallengeModeActive = true;
    EXPECT_TRUE(GameConstants::isChallengeModeActive);
    GameConstants::isChallengeModeActive = false;
    EXPECT_FALSE(GameConstants::isChallengeModeActive);
    const auto lines = capture.Lines();
    // Two assignments give two lines; the reads in between add none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "[ChallengeMode]:True");
    EXPECT_EQ(lines[1].text, "[ChallengeMode]:False");
}

// Loads a scratch app configuration into the device service, as the app does at start.
class AppConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name of the running test is part of the file name, so tests of this fixture don't
        // share a file.
        file = std::filesystem::temp_directory_path() /
               ("glyphstead-app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
    }
    void TearDown() override {
        std::filesystem::remove(file);
        // The device configuration is process-wide and would otherwise reach the next test.
        engine::Device::Reset();
    }
    bool Load(const std::string& text) const {
        // The temporary stream closes here, so LoadConfig finds the full text.
        std::ofstream(file) << text;
        return engine::Device::LoadConfig(file);
    }

    std::filesystem::path file;
};

TEST_F(AppConfigTest, StoreLinksAndSupportMailComeFromTheConfiguration) {
    ASSERT_TRUE(Load(R"({"packageId": "com.example.words", "supportMail": "help@example.com",
                         "version": "2.1.0", "versionCode": 21})"));
    EXPECT_EQ(GameConstants::GetRateUsURL(), "market://details?id=com.example.words");
    EXPECT_EQ(GameConstants::updateURL(), "market://details?id=com.example.words");
    EXPECT_EQ(GameConstants::supportEmail(), "help@example.com");
}

TEST_F(AppConfigTest, TheShippedConfigurationNamesThePackageAndTheSupportMail) {
    ASSERT_TRUE(engine::Device::LoadConfig(std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data/config/app.json"));
    const std::string link = GameConstants::GetRateUsURL();
    EXPECT_TRUE(link.starts_with("market://details?id=")) << link;
    // Longer than the bare prefix, so the package id isn't empty.
    EXPECT_GT(link.size(), std::string("market://details?id=").size());
    EXPECT_NE(GameConstants::supportEmail().find('@'), std::string::npos);
}

} // namespace
} // namespace PTQ
