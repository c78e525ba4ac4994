#pragma once

namespace engine {

// A calendar date and time of day, in local time or UTC depending on where it came from.
struct DateTime {
    int year = 1970;
    int month = 1;      // 1..12
    int day = 1;        // 1..31
    int hour = 0;       // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 4;  // 0 = Sunday .. 6 = Saturday

    // Hours into the day as a real number: 9:30 is 9.5.
    double HourOfDay() const { return hour + minute / 60.0 + second / 3600.0 + millisecond / 3600000.0; }
    // "Monday" .. "Sunday".
    const char* DayName() const;
    bool SameMoment(const DateTime& other) const;
};

} // namespace engine
