/*
 * Sets the local calendar to chosen moments and checks what the time handler derives from it: the
 * day phase, the hours since a stored date, the hour and the weekday. The phase depends on four
 * hour bounds held in static state, which remote data can replace. That state outlives a single
 * test, so the fixture puts the defaults back afterwards.
 */
#include "game/core/SystemTimeHandler.h"
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/CalendarClock.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"

namespace PTQ {
namespace {

class SystemTimeHandlerTest : public ::testing::Test {
protected:
    void TearDown() override { SystemTimeHandler::SetTimeArray(TimeArrayData{}); }

    static void SetLocal(int year, int month, int day, int hour, int minute, int second = 0) {
        engine::DateTime local;
        local.year = year;
        local.month = month;
        local.day = day;
        local.hour = hour;
        local.minute = minute;
        local.second = second;
        // A failed ASSERT returns from this helper only; the calling test records the failure and
        // carries on.
        ASSERT_TRUE(engine::CalendarClock::SetLocal(local));
    }

    // The calendar follows the virtual clock, so it stands still between frames.
    engine::TestApp app;
};

TEST_F(SystemTimeHandlerTest, TheDayPhaseChangesJustAfterEachBound) {
    struct Case {
        int hour, minute;
        DayState expected;
    };
    // The default bounds are 5, 9, 16 and 19, and the exact hour still belongs to the phase before
    // it: 5:00 is Night and 5:01 is Dawn.
    const std::vector<Case> cases = {
        {0, 0, DayState::Night},  {5, 0, DayState::Night}, {5, 1, DayState::Dawn},  {9, 0, DayState::Dawn},
        {9, 30, DayState::Day},   {16, 0, DayState::Day},  {16, 1, DayState::Dusk}, {19, 0, DayState::Dusk},
        {19, 1, DayState::Night}, {23, 59, DayState::Night},
    };
    for (const Case& entry : cases) {
        SetLocal(2026, 6, 15, entry.hour, entry.minute);
        EXPECT_EQ(SystemTimeHandler::GetCurrentDayState(), entry.expected) << entry.hour << ":" << entry.minute;
    }
}

TEST_F(SystemTimeHandlerTest, RemoteBoundsReplaceTheAuthoredOnesUnlessThereAreTooFew) {
    const TimeArrayData remote = nlohmann::json::parse(R"({"time": [6, 10, 15, 20]})").get<TimeArrayData>();
    SystemTimeHandler::SetTimeArray(remote);
    SetLocal(2026, 6, 15, 20, 0);
    // 20:00 is the last remote bound, so it is still Dusk; with the default bound of 19 it would
    // be Night.
    EXPECT_EQ(SystemTimeHandler::GetCurrentDayState(), DayState::Dusk);

    engine::LogCapture log;
    SystemTimeHandler::SetTimeArray(nlohmann::json::parse(R"({"time": [1, 2]})").get<TimeArrayData>());
    EXPECT_TRUE(log.Contains("is ignored"));
    // A refused array leaves the earlier remote bounds in force instead of going back to the
    // defaults.
    EXPECT_EQ(SystemTimeHandler::TimeArray().time, (std::vector<int>{6, 10, 15, 20}));

    EXPECT_EQ(nlohmann::json::parse(R"({"other": 1})").get<TimeArrayData>().time, (std::vector<int>{5, 9, 16, 19}));
}

TEST_F(SystemTimeHandlerTest, HoursPassedSinceAStoredDateAndSinceTextThatIsNoDate) {
    SetLocal(2026, 3, 10, 12, 0);
    engine::LogCapture log;

    // From 06:30 to midnight is 17.5 hours, and 12 more reach noon the next day.
    EXPECT_NEAR(SystemTimeHandler::HoursPassedSince("2026-03-09 06:30:00"), 29.5, 1e-6);
    EXPECT_TRUE(log.Contains("hours passed since:2026-03-09 06:30:00 are:29.5"));
    EXPECT_NEAR(SystemTimeHandler::HoursPassedSince("2026-03-10 12:00:00"), 0.0, 1e-6);
    // Text that does not parse counts as a date in the far past, so the result exceeds 2025 * 365
    // * 24 = 17,739,000 hours. Callers that wait for some hours to pass will therefore find them
    // passed.
    for (const char* text : {"", "10/03/2026 12:00", "2026-13-01 00:00:00"}) {
        EXPECT_GT(SystemTimeHandler::HoursPassedSince(text), 2025.0 * 365 * 24) << '"' << text << '"';
    }
}

TEST_F(SystemTimeHandlerTest, TheHourAndWeekdayOfTheLocalClock) {
    SetLocal(2026, 12, 26, 14, 5);
    EXPECT_EQ(SystemTimeHandler::HourOfDay(), 14);
    EXPECT_EQ(SystemTimeHandler::DayOfWeek(), "Saturday");
}

} // namespace
} // namespace PTQ
