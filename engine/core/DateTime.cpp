/*
 * Names weekdays and compares dates field by field.
 */
#include "engine/core/DateTime.h"

namespace engine {

const char* DateTime::DayName() const {
    static const char* const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // An index outside 0..6 gives "Sunday" instead of reading past the table.
    return dayOfWeek >= 0 && dayOfWeek < 7 ? names[dayOfWeek] : "Sunday";
}

bool DateTime::SameMoment(const DateTime& other) const {
    // dayOfWeek is left out, so a differing weekday alone does not make two moments differ.
    return year == other.year && month == other.month && day == other.day && hour == other.hour &&
           minute == other.minute && second == other.second && millisecond == other.millisecond;
}

} // namespace engine
