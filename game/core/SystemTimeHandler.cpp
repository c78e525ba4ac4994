/*
 * Answers questions about the local clock: which phase of the day it is, how many hours lie
 * between a stored date and now, and the current hour and weekday. The phase depends on one shared
 * set of bounds, which SetTimeArray replaces as a whole or not at all; until then the defaults of
 * TimeArrayData apply.
 */
#include "game/core/SystemTimeHandler.h"
#include <chrono>
#include <optional>
#include "engine/core/CalendarClock.h"
#include "engine/core/DateText.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/core/Debugger.h"

namespace PTQ {

namespace {

// SetTimeArray refuses anything shorter, which is what lets GetCurrentDayState index up to
// bounds[3] unchecked. Hours beyond the fourth are accepted but not read.
constexpr std::size_t boundCount = 4;

// A local date and time as seconds on one continuous wall-clock scale, so two of them subtract
// to the hours the calendar shows between them.
double WallClockSeconds(const engine::DateTime& local) {
    using namespace std::chrono;
    const sys_days day = year_month_day{year{local.year}, month{static_cast<unsigned>(local.month)},
                                        std::chrono::day{static_cast<unsigned>(local.day)}};
    return static_cast<double>(day.time_since_epoch().count()) * 86400.0 + local.hour * 3600.0 +
           local.minute * 60.0 + local.second + local.millisecond / 1000.0;
}

} // namespace

DayState SystemTimeHandler::GetCurrentDayState() {
    const double hours = engine::Device::LocalNow().HourOfDay();
    const std::vector<int>& bounds = timeArray.time;
    for (std::size_t i = 0; i + 1 < boundCount; ++i) {
        // Each interval excludes its lower bound and includes its upper one. With 5, 9, 16, 19,
        // exactly 9.0 gives index 0 and 9.5 gives index 1. The index is cast directly, so DayState
        // must number its phases in this order.
        if (bounds[i] < hours && hours <= bounds[i + 1]) {
            return static_cast<DayState>(i);
        }
    }
    return DayState::Night;
}

double SystemTimeHandler::HoursPassedSince(std::string_view dateText) {
    engine::DateTime since;
    since.year = 1;
    if (const std::optional<engine::CalendarClock::TimePoint> moment = engine::DateText::Parse(dateText)) {
        since = engine::CalendarClock::ToLocal(*moment);
    }
    // Both sides are local times, so 22:00 to 04:30 the next day gives 6.5. A date still to come
    // gives a negative number.
    const double hours = (WallClockSeconds(engine::Device::LocalNow()) - WallClockSeconds(since)) / 3600.0;
    Debugger::Log("hours passed since:" + std::string(dateText) + " are:" + Debugger::ToText(hours));
    return hours;
}

int SystemTimeHandler::HourOfDay() {
    return engine::Device::LocalNow().hour;
}

std::string SystemTimeHandler::DayOfWeek() {
    return engine::Device::LocalNow().DayName();
}

void SystemTimeHandler::SetTimeArray(const TimeArrayData& data) {
    if (data.time.size() < boundCount) {
        engine::Log::Warning("[SystemTime] a time-of-day array of " + std::to_string(data.time.size()) +
                             " hours is ignored; the bounds stay as they were");
        return;
    }
    timeArray = data;
}

} // namespace PTQ
