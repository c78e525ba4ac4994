#pragma once
#include <string>
#include <string_view>
#include "game/core/DayState.h"
#include "game/core/TimeArrayData.h"

namespace PTQ {

// The device's local clock as the game reads it: the phase of the day, the hours since a stored
// date and the hour and weekday of the start-up event.
class SystemTimeHandler {
public:
    // The phase of the local time of day by the bounds in force.
    static DayState GetCurrentDayState();
    // Hours (real) from a stored "yyyy-MM-dd HH:mm:ss" local date to now. A text that is no such
    // date counts from the start of year 1, so whatever waits on it is long due.
    static double HoursPassedSince(std::string_view dateText);
    // The local hour, 0 to 23.
    static int HourOfDay();
    // "Monday" .. "Sunday".
    static std::string DayOfWeek();

    // Takes the remote bounds; an array of fewer than four hours is ignored (logged).
    static void SetTimeArray(const TimeArrayData& data);
    static const TimeArrayData& TimeArray() { return timeArray; }

private:
    static inline TimeArrayData timeArray;
};

} // namespace PTQ
