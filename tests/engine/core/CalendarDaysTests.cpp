/*
 * Checks that day counts and local midnights follow the dates on the calendar and not the hours
 * that passed, including on days when the clocks change. The fixture replaces the time zone of the
 * whole process for each test and restores it afterwards. Moments are written as local text and
 * turned into time points by At, which gives the right answer only while that zone is set. The
 * table therefore stores texts and converts them inside the test body.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>
#include "engine/core/CalendarClock.h"
#include "engine/core/DateText.h"

namespace {

// Central European time, written as a rule so no zone files are needed: summer time starts on
// the last Sunday of March at 02:00 and ends on the last Sunday of October at 03:00.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

// Sets the rule for the test and puts the process's zone back afterwards.
class CentralEuropeZone : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* zone = std::getenv("TZ")) {
            // Copied into a string because the pointer from getenv may no longer be valid once
            // setenv changes the variable.
            previous = zone;
        }
        setenv("TZ", kCentralEurope, 1);
        // The C library keeps the zone it read earlier, so it has to be told to read TZ again,
        // here and after the restore.
        tzset();
    }
    void TearDown() override {
        if (previous) {
            setenv("TZ", previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    // A text that can't be parsed fails the test but still returns the clock's zero point, because
    // gtest's ASSERT macros can't be used in a function that returns a value.
    static engine::CalendarClock::TimePoint At(const char* local) {
        const auto moment = engine::DateText::Parse(local);
        EXPECT_TRUE(moment.has_value()) << local;
        return moment.value_or(engine::CalendarClock::TimePoint{});
    }

private:
    // Stays without a value when TZ was not set at all, so TearDown can remove the variable
    // instead of leaving one behind.
    std::optional<std::string> previous;
};

struct DaysCase {
    const char* name;
    const char* from;
    const char* to;
    int days;
};

// Found by gtest when it prints a parameter, so a failing row is reported by its name and not as
// raw bytes.
void PrintTo(const DaysCase& row, std::ostream* out) { *out << row.name; }

class LocalDaysBetween : public CentralEuropeZone, public ::testing::WithParamInterface<DaysCase> {};

// Only the two dates count. From 23:50 to 00:10 two nights later is 24 hours and 20 minutes but 2
// days, while a whole day from 00:00:00 to 23:59:59 is 0. An earlier second moment gives a
// negative count: 00:10 back to 23:50 the evening before is -1.
TEST_P(LocalDaysBetween, CountsDatesNotHours) {
    const DaysCase& row = GetParam();
    EXPECT_EQ(engine::CalendarClock::LocalDaysBetween(At(row.from), At(row.to)), row.days);
}

// The row names become part of the test names, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalDaysBetween,
    ::testing::Values(
        DaysCase{"TwentyMinutesOverMidnight", "2026-03-10 23:50:00", "2026-03-11 00:10:00", 1},
        DaysCase{"SameDayEndToEnd", "2026-03-10 00:00:00", "2026-03-10 23:59:59", 0},
        DaysCase{"SameMoment", "2026-06-01 12:00:00", "2026-06-01 12:00:00", 0},
        DaysCase{"TwoDaysInUnderTwoDaysOfHours", "2026-03-10 23:50:00", "2026-03-12 00:10:00", 2},
        DaysCase{"SpringDayOfTwentyThreeHours", "2026-03-28 12:00:00", "2026-03-29 12:00:00", 1},
        DaysCase{"SpringChangeInsideOneDay", "2026-03-29 00:30:00", "2026-03-29 23:30:00", 0},
        DaysCase{"SpringFortySevenHoursAreTwoDays", "2026-03-28 23:30:00", "2026-03-30 00:30:00", 2},
        DaysCase{"AutumnDayOfTwentyFiveHours", "2026-10-24 23:30:00", "2026-10-25 23:30:00", 1},
        DaysCase{"AutumnChangeInsideOneDay", "2026-10-25 00:10:00", "2026-10-25 23:50:00", 0},
        DaysCase{"AutumnFortyNineHoursAreTwoDays", "2026-10-24 00:00:00", "2026-10-26 00:00:00", 2},
        DaysCase{"BackwardsOverMidnight", "2026-03-11 00:10:00", "2026-03-10 23:50:00", -1},
        DaysCase{"BackwardsAWeek", "2026-10-30 08:00:00", "2026-10-23 20:00:00", -7},
        DaysCase{"OverTheNewYear", "2026-12-31 23:59:00", "2027-01-01 00:01:00", 1},
        DaysCase{"OverALeapDay", "2028-02-28 12:00:00", "2028-03-01 12:00:00", 2}),
    [](const ::testing::TestParamInfo<DaysCase>& info) { return std::string(info.param.name); });

// Subtracting the time of day from the moment would miss midnight on these days. In spring,
// 15:45:10 minus that many hours lands on 23:00 the day before, because one hour was skipped; in
// autumn the same sum for 23:59:59 lands on 01:00.
TEST_F(CentralEuropeZone, LocalMidnightStartsTheDayWhateverTheClocksDoThatDay) {
    using std::chrono::hours;
    const auto springMidnight = engine::CalendarClock::LocalMidnight(At("2026-03-29 15:45:10"));
    EXPECT_EQ(engine::DateText::Format(springMidnight), "2026-03-29 00:00:00");
    EXPECT_EQ(At("2026-03-30 00:00:00") - springMidnight, hours(23));

    const auto autumnMidnight = engine::CalendarClock::LocalMidnight(At("2026-10-25 23:59:59"));
    EXPECT_EQ(engine::DateText::Format(autumnMidnight), "2026-10-25 00:00:00");
    EXPECT_EQ(At("2026-10-26 00:00:00") - autumnMidnight, hours(25));

    // A moment that is already midnight stays where it is, so applying the function twice is
    // harmless.
    EXPECT_EQ(engine::CalendarClock::LocalMidnight(autumnMidnight), autumnMidnight);
}

} // namespace
