/*
 * Parses trimmed text into integers and flags, falling back to 0 or false instead of reporting an
 * error.
 */
#include "engine/core/ValueText.h"
#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    // Texts of different length compare unequal. The casts are needed because tolower is undefined
    // for negative char values.
    return std::ranges::equal(text, word, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

} // namespace

int ValueText::ParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars takes a minus sign but not a plus sign; one sign at most.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // Without this check "+-5" would reach from_chars as "-5" and be accepted.
        if (text.starts_with('-') || text.starts_with('+')) {
            return 0;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12abc" gives 0. A number too large for int, such as
    // "3000000000", sets error and gives 0 too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return 0;
    }
    return value;
}

bool ValueText::ParseBool(std::string_view text) {
    return EqualsIgnoringCase(Trim(text), "true");
}

} // namespace engine
