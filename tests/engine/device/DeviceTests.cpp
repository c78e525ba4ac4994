/*
 * Exercises the static Device interface: identity read from a configuration file, the system
 * language, recorded links and mails, and settings passed on to the running app. Device keeps its
 * state between calls, so the fixture resets it before and after each test. Frame rate and quit
 * requests are observed through a TestApp created in the test, the rest through Device's own
 * getters.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "engine/device/Device.h"
#include "tests/TestDataDir.h"

namespace {

using engine::Device;

// Resetting on both sides keeps a test from seeing state left by an earlier one and from leaving
// its own configuration, override or ceiling to the next.
struct DeviceFixture : ::testing::Test {
    void SetUp() override { Device::Reset(); }
    void TearDown() override { Device::Reset(); }
};

TEST_F(DeviceFixture, TheAppsIdentityComesFromTheConfiguration) {
    ASSERT_TRUE(Device::LoadConfig(DataDir() / "config/app.json"));
    EXPECT_EQ(Device::PackageId(), "com.ptq.glyphstead");
    EXPECT_EQ(Device::AppVersion(), "1.0.0");
    EXPECT_EQ(Device::VersionCode(), 1);
    EXPECT_NE(Device::SupportMail().find('@'), std::string::npos);
}

TEST_F(DeviceFixture, ABrokenConfigurationIsReportedAndChangesNothing) {
    ASSERT_TRUE(Device::LoadConfig(DataDir() / "config/app.json"));
    const auto broken = std::filesystem::temp_directory_path() / "glyphstead-broken-app.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before LoadConfig opens it. The package id is readable but the version is a number, which
    // lets the test notice a load that applies values before checking them all.
    std::ofstream(broken) << R"({"packageId": "x.y", "version": 3})";
    engine::LogCapture log;
    EXPECT_FALSE(Device::LoadConfig(broken));
    EXPECT_FALSE(Device::LoadConfig(broken.string() + ".missing"));
    // The identity from the good file must survive both failures, the malformed file and the
    // absent one, and each failure logs one message.
    EXPECT_EQ(Device::PackageId(), "com.ptq.glyphstead");
    EXPECT_EQ(log.Count("[Device]"), 2u);
    std::filesystem::remove(broken);
}

struct LanguageCase {
    const char* language;
    const char* lang;
    const char* override;
    const char* expected;
};

class SystemLanguage : public DeviceFixture, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(SystemLanguage, ComesFromTheEnvironmentUnlessOverridden) {
    const LanguageCase& c = GetParam();
    // Variables inherited from the machine running the tests would otherwise decide the result, so
    // all four are cleared before the case sets its own.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        unsetenv(variable);
    }
    if (*c.language != '\0') {
        setenv("LANGUAGE", c.language, 1);
    }
    if (*c.lang != '\0') {
        setenv("LANG", c.lang, 1);
    }
    // An empty field in a case means that the variable stays unset or that no override is made.
    if (*c.override != '\0') {
        Device::SetLanguageOverride(c.override);
    }
    EXPECT_EQ(Device::SystemLanguage(), c.expected);
}

// LANGUAGE wins over LANG and its first entry is used, so "pt_BR:en" gives "pt". Region and
// encoding are cut off, the C and POSIX locales count as English, and an override beats the
// environment and is lowered from "PT" to "pt".
INSTANTIATE_TEST_SUITE_P(Table, SystemLanguage,
                         ::testing::Values(LanguageCase{"", "ru_RU.UTF-8", "", "ru"},
                                           LanguageCase{"pt_BR:en", "en_US.UTF-8", "", "pt"},
                                           LanguageCase{"", "C.UTF-8", "", "en"},
                                           LanguageCase{"", "POSIX", "", "en"},
                                           LanguageCase{"", "", "", "en"},
                                           LanguageCase{"", "ru_RU.UTF-8", "PT", "pt"}));

TEST_F(DeviceFixture, LinksAndMailsAreRecordedWithTheMailEncoded) {
    Device::OpenUrl("market://details?id=com.ptq.glyphstead");
    Device::OpenMail("help@example.com", "Level 12 & coins", "Line one\nÉ");
    ASSERT_EQ(Device::OpenedUrls().size(), 2u);
    EXPECT_EQ(Device::OpenedUrls()[0], "market://details?id=com.ptq.glyphstead");
    // Subject and body are percent-encoded byte by byte: a space becomes %20, the ampersand %26 so
    // that it cannot start a new field, the newline %0A, and É its two UTF-8 bytes, %C3%89.
    EXPECT_EQ(Device::OpenedUrls()[1], "mailto:help@example.com?subject=Level%2012%20%26%20coins&body=Line%20one%0A%C3%89");
}

TEST_F(DeviceFixture, ClipboardSleepAndFrameRateAreKept) {
    engine::TestApp app;
    Device::SetClipboard("user-1234");
    EXPECT_EQ(Device::Clipboard(), "user-1234");
    Device::SetSleepTimeout(Device::neverSleep);
    EXPECT_EQ(Device::SleepTimeout(), Device::neverSleep);
    Device::SetTargetFrameRate(120);
    EXPECT_EQ(app.TargetFrameRate(), 120);
    Device::Quit();
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_FALSE(Device::OsName().empty());
}

// A window held to 60 frames runs a page's request for 120 at 60, and a lower request as asked.
TEST_F(DeviceFixture, TheFrameRateCeilingHoldsEveryRequestBelowIt) {
    engine::TestApp app;
    Device::SetTargetFrameRate(120);
    Device::SetFrameRateCeiling(60);
    EXPECT_EQ(app.TargetFrameRate(), 60) << "a rate set before the ceiling comes under it";
    // Each pair is the rate asked for and the rate that runs under the ceiling of 60. A request
    // for 0 names no rate of its own and runs at the ceiling.
    for (const auto& [asked, runs] : {std::pair{120, 60}, std::pair{30, 30}, std::pair{0, 60}, std::pair{60, 60}}) {
        Device::SetTargetFrameRate(asked);
        EXPECT_EQ(app.TargetFrameRate(), runs) << asked;
    }
    // Zero removes the ceiling, after which 120 passes through unchanged.
    Device::SetFrameRateCeiling(0);
    Device::SetTargetFrameRate(120);
    EXPECT_EQ(app.TargetFrameRate(), 120) << "no ceiling, no limit";
}

} // namespace
