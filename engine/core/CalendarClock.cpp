/*
 * Keeps calendar time as an anchor, a calendar moment paired with a clock reading, and adds
 * whatever the clock has advanced since. Set and Follow replace the anchor and Now reads it, all
 * under one mutex. The other functions convert between moments and date fields, and the day
 * arithmetic is built on those conversions.
 */
#include "engine/core/CalendarClock.h"
#include <ctime>
#include <mutex>
#include "engine/core/Clock.h"
#include "engine/core/RealClock.h"

namespace engine {

namespace {

struct CalendarState {
    std::mutex mutex;
    RealClock machineClock;
    // Not owned; null means machineClock is used.
    const Clock* clock = nullptr;
    CalendarClock::TimePoint anchorCalendar = std::chrono::system_clock::now();
    double anchorClock = 0.0;

    // Call with the mutex held, since Follow can swap the pointer from another thread.
    double ClockNow() const { return clock != nullptr ? clock->Now() : machineClock.Now(); }
};

CalendarState& State() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static CalendarState state;
    return state;
}

DateTime FromTm(const std::tm& fields, int millisecond) {
    DateTime result;
    // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    result.year = fields.tm_year + 1900;
    result.month = fields.tm_mon + 1;
    result.day = fields.tm_mday;
    result.hour = fields.tm_hour;
    result.minute = fields.tm_min;
    result.second = fields.tm_sec;
    result.millisecond = millisecond;
    result.dayOfWeek = fields.tm_wday;
    return result;
}

std::tm ToTm(const DateTime& value) {
    std::tm fields{};
    fields.tm_year = value.year - 1900;
    fields.tm_mon = value.month - 1;
    fields.tm_mday = value.day;
    fields.tm_hour = value.hour;
    fields.tm_min = value.minute;
    fields.tm_sec = value.second;
    // -1 makes mktime work out whether daylight-saving time applies on that date.
    fields.tm_isdst = -1;
    return fields;
}

std::pair<std::time_t, int> Split(CalendarClock::TimePoint moment) {
    const auto milliseconds = std::chrono::floor<std::chrono::milliseconds>(moment.time_since_epoch()).count();
    // Rounds down, also before 1970, so the remainder stays within 0 to 999: -1 ms becomes second
    // -1 and 999 ms.
    const std::int64_t seconds = milliseconds >= 0 ? milliseconds / 1000 : (milliseconds - 999) / 1000;
    return {static_cast<std::time_t>(seconds), static_cast<int>(milliseconds - seconds * 1000)};
}

// sys_days serves only as a day count here; the date stays a local one.
std::chrono::sys_days DayOf(const DateTime& local) {
    return std::chrono::year{local.year} / local.month / local.day;
}

// Checked up front because mktime and timegm roll fields over instead of refusing them: hour 25
// would turn into 1 o'clock the next day.
bool Valid(const DateTime& value) {
    return value.month >= 1 && value.month <= 12 && value.day >= 1 && value.day <= 31 && value.hour >= 0 &&
           value.hour <= 23 && value.minute >= 0 && value.minute <= 59 && value.second >= 0 && value.second <= 60 &&
           value.millisecond >= 0 && value.millisecond <= 999;
}

} // namespace

CalendarClock::TimePoint CalendarClock::Now() {
    CalendarState& state = State();
    std::lock_guard lock(state.mutex);
    // With the anchor at 12:00 and clock reading 100, a reading of 160 gives 12:01.
    const auto elapsed = std::chrono::duration<double>(state.ClockNow() - state.anchorClock);
    return state.anchorCalendar + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

std::int64_t CalendarClock::UtcMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count();
}

void CalendarClock::Set(TimePoint now) {
    CalendarState& state = State();
    std::lock_guard lock(state.mutex);
    state.anchorCalendar = now;
    // Both halves change under one lock, so Now cannot pair a new date with an old clock reading.
    state.anchorClock = state.ClockNow();
}

bool CalendarClock::SetLocal(const DateTime& local) {
    const std::optional<TimePoint> moment = FromLocal(local);
    if (!moment) {
        return false;
    }
    Set(*moment);
    return true;
}

DateTime CalendarClock::ToLocal(TimePoint moment) {
    const auto [seconds, millisecond] = Split(moment);
    std::tm fields{};
    localtime_r(&seconds, &fields);
    return FromTm(fields, millisecond);
}

DateTime CalendarClock::ToUtc(TimePoint moment) {
    const auto [seconds, millisecond] = Split(moment);
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    return FromTm(fields, millisecond);
}

std::optional<CalendarClock::TimePoint> CalendarClock::FromLocal(const DateTime& local) {
    if (!Valid(local)) {
        return std::nullopt;
    }
    std::tm fields = ToTm(local);
    const std::time_t seconds = std::mktime(&fields);
    if (seconds == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    // std::tm stops at whole seconds, so the milliseconds are added back here.
    return std::chrono::system_clock::from_time_t(seconds) + std::chrono::milliseconds(local.millisecond);
}

std::optional<CalendarClock::TimePoint> CalendarClock::FromUtc(const DateTime& utc) {
    if (!Valid(utc)) {
        return std::nullopt;
    }
    std::tm fields = ToTm(utc);
    fields.tm_isdst = 0;
    // timegm reads the fields as UTC whatever the process's time zone is.
    const std::time_t seconds = timegm(&fields);
    return std::chrono::system_clock::from_time_t(seconds) + std::chrono::milliseconds(utc.millisecond);
}

int CalendarClock::LocalDaysBetween(TimePoint from, TimePoint to) {
    return static_cast<int>((DayOf(ToLocal(to)) - DayOf(ToLocal(from))).count());
}

CalendarClock::TimePoint CalendarClock::LocalMidnight(TimePoint moment) {
    // Going through the date fields, rather than subtracting hours, lets midnight have its own UTC
    // offset, which differs from that of noon on a day the clocks change.
    DateTime local = ToLocal(moment);
    local.hour = 0;
    local.minute = 0;
    local.second = 0;
    local.millisecond = 0;
    // Only a day mktime cannot represent keeps the moment as it is.
    return FromLocal(local).value_or(moment);
}

void CalendarClock::Follow(const Clock* clock) {
    CalendarState& state = State();
    std::lock_guard lock(state.mutex);
    // The pointer must change before ClockNow is read. Clocks have unrelated starting points, so
    // an anchor taken from the old one would make the elapsed time meaningless.
    state.clock = clock;
    state.anchorCalendar = std::chrono::system_clock::now();
    state.anchorClock = state.ClockNow();
}

} // namespace engine
