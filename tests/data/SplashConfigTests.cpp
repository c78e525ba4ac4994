// Checks the shipped splash timing.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"
#include "game/menus/SplashSettings.h"
#include "tests/TestDataDir.h"

namespace PTQ {
namespace {

TEST(SplashConfigTest, TheShippedFileReadsWithoutAFallback) {
    // The capture has to exist before Load runs, or lines logged while reading would be missed.
    engine::LogCapture log;
    const SplashSettings settings = SplashSettings::Load(DataDir() / "config/splash.json");
    // gtest evaluates the streamed message on failure alone, so front() is reached only when a
    // line was logged.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    EXPECT_FLOAT_EQ(settings.sceneLoadDelay, 3.0f);
    EXPECT_FLOAT_EQ(settings.probeTimeoutSeconds, 10.0f);
    EXPECT_TRUE(settings.probeUrl.starts_with("https://"));
}

} // namespace
} // namespace PTQ
