#pragma once
#include <optional>
#include <string>
#include <string_view>
#include "engine/core/CalendarClock.h"

namespace engine {

// The one text form of stored dates: "yyyy-MM-dd HH:mm:ss" in local time, the same on every
// machine and in every language, so a date written today reads back the same tomorrow.
class DateText {
public:
    static std::string Format(CalendarClock::TimePoint moment);
    static std::string Format(const DateTime& local);
    // Nothing unless the text is exactly that form and names a real local time.
    static std::optional<CalendarClock::TimePoint> Parse(std::string_view text);
};

} // namespace engine
