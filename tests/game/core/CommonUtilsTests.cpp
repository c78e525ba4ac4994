/*
 * Checks the version code against the device configuration and the millisecond time against a
 * calendar clock set by the test. Both rest on process-wide state, which each test puts back when
 * done.
 */
#include "game/core/CommonUtils.h"
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include "engine/core/CalendarClock.h"
#include "engine/device/Device.h"

namespace PTQ {
namespace {

TEST(CommonUtilsTest, TheVersionCodeIsTheInstalledBuilds) {
    ASSERT_TRUE(engine::Device::LoadConfig(std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data/config/app.json"));
    EXPECT_EQ(CommonUtils::GetAppVersionCode(), engine::Device::VersionCode());
    EXPECT_GT(CommonUtils::GetAppVersionCode(), 0);
    // The loaded configuration is shared by the whole program, so it must not stay for later
    // tests.
    engine::Device::Reset();
}

class CalendarTimeTest : public ::testing::Test {
protected:
    void TearDown() override { engine::CalendarClock::Follow(nullptr); }
};

TEST_F(CalendarTimeTest, MillisecondsFollowTheCalendarClock) {
    using namespace std::chrono;
    // 2024-03-01 00:00:00.250750 UTC
    const auto moment = system_clock::time_point(milliseconds(1709251200250) + microseconds(750));
    engine::CalendarClock::Set(moment);
    const std::int64_t whole = CommonUtils::CurrentTimeMS();
    // The window of one second leaves room for the clock to move on between Set and the read.
    EXPECT_GE(whole, 1709251200250);
    EXPECT_LT(whole, 1709251200250 + 1000);
}

} // namespace
} // namespace PTQ
