#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include "engine/core/DateTime.h"

namespace engine {

class Clock;

// The wall-clock date and time. It starts at the machine's time and then moves with the clock the
// app runs on, so on a virtual clock the calendar only moves when frames do. Tests and developer
// tools set it. Local time follows the process's time zone (TZ).
class CalendarClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    static DateTime LocalNow() { return ToLocal(Now()); }
    static DateTime UtcNow() { return ToUtc(Now()); }
    static std::int64_t UtcMilliseconds();

    // From now on the calendar reads `now` and moves on from there with the clock.
    static void Set(TimePoint now);
    // False (and the calendar unchanged) when the local time is not a real one.
    static bool SetLocal(const DateTime& local);

    static DateTime ToLocal(TimePoint moment);
    static DateTime ToUtc(TimePoint moment);
    // Nothing when the fields are out of range or the moment cannot be represented.
    static std::optional<TimePoint> FromLocal(const DateTime& local);
    static std::optional<TimePoint> FromUtc(const DateTime& utc);

    // Local calendar days from the day of `from` to the day of `to`: 23:50 to 00:10 the next
    // morning is 1, negative when `to` falls on an earlier day. Counted by dates, not hours, so
    // a daylight-saving change (a 23- or 25-hour day) moves nothing.
    static int LocalDaysBetween(TimePoint from, TimePoint to);
    // The first moment of the local day that holds `moment`: its midnight, or where the clocks
    // land when a change skips midnight.
    static TimePoint LocalMidnight(TimePoint moment);

    // The App hands its clock over; nullptr goes back to the machine's clock. Either way the
    // calendar restarts at the machine's current time.
    static void Follow(const Clock* clock);
};

} // namespace engine
