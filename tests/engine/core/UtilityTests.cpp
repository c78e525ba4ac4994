/*
 * Exercises the core helpers: a map that iterates in insertion order, a random source that can be
 * replayed, and the conversions between date text, time points and calendar fields. The date tests
 * derive from UtcZone, whose SetUp has to run before any conversion so that local time equals UTC.
 * They format, parse and format again, so a mistake in either direction shows up as different
 * text. The last test sets the calendar once and then moves only the app's virtual clock.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <vector>
#include "engine/core/CalendarClock.h"
#include "engine/core/DateText.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Random.h"
#include "engine/core/TestApp.h"

namespace {

// Dates are checked in one known zone so the expectations hold on every machine.
struct UtcZone : ::testing::Test {
    void SetUp() override {
        // The C library may keep the zone it read earlier, so tzset makes it read TZ again after
        // the change.
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

TEST(OrderedMapOrder, IsInsertionOrderAndSurvivesReplaceAndErase) {
    engine::OrderedMap<std::string, int> map;
    map.Set("zeta", 1);
    map.Set("alpha", 2);
    map["mid"] = 3;
    // Replacing zeta keeps its first place, while alpha loses its place when erased and goes to
    // the end when set again, which gives zeta, mid, alpha.
    map.Set("zeta", 10);
    EXPECT_TRUE(map.Erase("alpha"));
    EXPECT_FALSE(map.Erase("alpha"));
    map.Set("alpha", 4);
    std::vector<std::pair<std::string, int>> seen(map.begin(), map.end());
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"zeta", 10}, {"mid", 3}, {"alpha", 4}}));
    EXPECT_EQ(*map.Find("mid"), 3);
    EXPECT_EQ(map.Find("gone"), nullptr);
    EXPECT_THROW(map.At("gone"), std::out_of_range);
}

TEST(RandomSource, ReplaysASeedAndKeepsWithinItsBounds) {
    engine::Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(engine::Random::Range(0, 7));
    }
    // Seeding again with 42 must restart the sequence, so draw i here has to equal draw i of the
    // first loop.
    engine::Random::Seed(42);
    std::set<int> values;
    for (int i = 0; i < 50; ++i) {
        const int value = engine::Random::Range(0, 7);
        EXPECT_EQ(value, first[static_cast<std::size_t>(i)]);
        values.insert(value);
    }
    // The upper bound of the integer range is exclusive: Range(0, 7) gives 0 to 6, and both ends
    // must turn up within the 50 draws.
    EXPECT_EQ(*values.begin(), 0);
    EXPECT_EQ(*values.rbegin(), 6);
    // Equal bounds leave no value below the upper one, and the bound itself is returned.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    const float real = engine::Random::Range(-1.0f, 1.0f);
    EXPECT_GE(real, -1.0f);
    EXPECT_LE(real, 1.0f);
}

TEST_F(UtcZone, DateTextWritesTheInvariantFormAndReadsItBack) {
    const engine::DateTime local{2026, 3, 7, 9, 5, 2, 0, 6};
    const std::string text = engine::DateText::Format(local);
    EXPECT_EQ(text, "2026-03-07 09:05:02");
    const auto parsed = engine::DateText::Parse(text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(engine::DateText::Format(*parsed), text);
    // 7 March 2026 is a Saturday, expected as 6; the weekday is worked out from the parsed time,
    // since the text does not carry it.
    EXPECT_EQ(engine::CalendarClock::ToLocal(*parsed).dayOfWeek, 6);
}

class DateTextRejects : public UtcZone, public ::testing::WithParamInterface<const char*> {};

TEST_P(DateTextRejects, AnythingButTheExactForm) {
    EXPECT_FALSE(engine::DateText::Parse(GetParam()).has_value()) << GetParam();
}

// Some entries have the wrong shape, others the right shape with an impossible value, such as 30
// February or hour 24. The trailing letter, the plus sign and the leading space catch a parser
// that leans on lenient number reading.
INSTANTIATE_TEST_SUITE_P(Table, DateTextRejects,
                         ::testing::Values("", "2026-03-07", "2026-03-07T09:05:02", "07/03/2026 09:05:02",
                                           "2026-02-30 10:00:00", "2026-13-01 10:00:00", "2026-01-01 24:00:00",
                                           "2026-01-01 10:60:00", "2026-01-01 10:00:0x", "+026-01-01 10:00:00",
                                           " 2026-01-01 10:00:00"));

TEST_F(UtcZone, TheCalendarFollowsTheVirtualClockFromWhereItWasSet) {
    engine::TestApp app(1.0);
    const auto start = engine::DateText::Parse("2026-12-31 23:59:58");
    ASSERT_TRUE(start.has_value());
    engine::CalendarClock::Set(*start);
    // Three seconds after 23:59:58 on 31 December is 00:00:01 on 1 January, so one step carries
    // through every field up to the year.
    app.Advance(3.0);
    EXPECT_EQ(engine::DateText::Format(engine::CalendarClock::Now()), "2027-01-01 00:00:01");
    const engine::DateTime utc = engine::CalendarClock::UtcNow();
    EXPECT_EQ(utc.year, 2027);
    EXPECT_EQ(engine::CalendarClock::UtcMilliseconds(),
              std::chrono::duration_cast<std::chrono::milliseconds>(start->time_since_epoch()).count() + 3000);
}

} // namespace
