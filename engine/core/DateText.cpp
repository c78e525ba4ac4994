/*
 * Converts between dates and a fixed 19-character text. Parse checks length and separators, reads
 * each number at its fixed offset, rejects days the month does not have, and leaves the conversion
 * to a time point to CalendarClock.
 */
#include "engine/core/DateText.h"
#include <charconv>
#include <fmt/format.h>

namespace engine {

namespace {

// The caller must ensure that offset + digits lies within the text. Digits are checked first
// because from_chars accepts a minus sign, so "-1" would otherwise read as a number.
bool ReadNumber(std::string_view text, std::size_t offset, std::size_t digits, int& out) {
    for (std::size_t i = offset; i < offset + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    const auto [end, error] = std::from_chars(text.data() + offset, text.data() + offset + digits, out);
    return error == std::errc() && end == text.data() + offset + digits;
}

bool DaysFit(const DateTime& value) {
    static const int daysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes the table.
    if (value.month < 1 || value.month > 12 || value.day < 1) {
        return false;
    }
    // 2024 and 2000 are leap years, 1900 is not.
    const bool leap = (value.year % 4 == 0 && value.year % 100 != 0) || value.year % 400 == 0;
    const int limit = value.month == 2 && leap ? 29 : daysIn[value.month - 1];
    return value.day <= limit;
}

} // namespace

std::string DateText::Format(CalendarClock::TimePoint moment) {
    return Format(CalendarClock::ToLocal(moment));
}

std::string DateText::Format(const DateTime& local) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.year, local.month, local.day, local.hour,
                       local.minute, local.second);
}

std::optional<CalendarClock::TimePoint> DateText::Parse(std::string_view text) {
    // The length test comes first, so the fixed positions after it, here and in ReadNumber, exist.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    DateTime local;
    if (!ReadNumber(text, 0, 4, local.year) || !ReadNumber(text, 5, 2, local.month) ||
        !ReadNumber(text, 8, 2, local.day) || !ReadNumber(text, 11, 2, local.hour) ||
        !ReadNumber(text, 14, 2, local.minute) || !ReadNumber(text, 17, 2, local.second)) {
        return std::nullopt;
    }
    if (!DaysFit(local) || local.second > 59) {
        return std::nullopt;
    }
    return CalendarClock::FromLocal(local);
}

} // namespace engine
