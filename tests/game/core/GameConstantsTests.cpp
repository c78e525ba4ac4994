#include "game/core/GameConstants.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"

namespace PTQ {
namespace {

TEST(GameConstantsTest, ChallengeModeLogsEveryChange) {
    engine::LogCapture capture;
    GameConstants::isChallengeModeActive = true;
    EXPECT_TRUE(GameConstants::isChallengeModeActive);
    GameConstants::isChallengeModeActive = false;
    EXPECT_FALSE(GameConstants::isChallengeModeActive);
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "[ChallengeMode]:True");
    EXPECT_EQ(lines[1].text, "[ChallengeMode]:False");
}

// Points the data folder at a scratch copy holding the given app configuration.
class AppConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* current = std::getenv("GLYPHSTEAD_DATA_DIR");
        previous = current != nullptr ? current : "";
        folder = std::filesystem::temp_directory_path() /
                 ("glyphstead-config-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "config");
        setenv("GLYPHSTEAD_DATA_DIR", folder.c_str(), 1);
    }
    void TearDown() override {
        setenv("GLYPHSTEAD_DATA_DIR", previous.c_str(), 1);
        std::filesystem::remove_all(folder);
    }
    void WriteConfig(const std::string& text) const { std::ofstream(folder / "config" / "app.json") << text; }

    std::filesystem::path folder;
    std::string previous;
};

TEST_F(AppConfigTest, StoreLinksAndSupportMailComeFromTheConfiguration) {
    WriteConfig(R"({"packageId": "com.example.words", "supportEmail": "help@example.com"})");
    EXPECT_EQ(GameConstants::GetRateUsURL(), "market://details?id=com.example.words");
    EXPECT_EQ(GameConstants::updateURL(), "market://details?id=com.example.words");
    EXPECT_EQ(GameConstants::supportEmail(), "help@example.com");
}

TEST_F(AppConfigTest, AMissingOrBrokenConfigurationIsReportedNotThrown) {
    for (const char* text : {"", "{not json", R"({"packageId": 7})"}) {
        WriteConfig(text);
        engine::LogCapture capture;
        EXPECT_EQ(GameConstants::supportEmail(), "") << text;
        EXPECT_EQ(GameConstants::GetRateUsURL(), "market://details?id=") << text;
        EXPECT_TRUE(capture.Contains("[GameConstants]")) << text;
    }
}

} // namespace
} // namespace PTQ
