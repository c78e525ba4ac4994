#pragma once
#include <string_view>

namespace PTQ {

// Forgiving conversions for values held as text (remote values, JSON fields).
class PTQExtensions {
public:
    // A decimal integer with an optional sign and surrounding white space; 0 when it does not parse.
    static int ParseInt(std::string_view text);
    // "true" or "false" in any letter case with surrounding white space; false otherwise.
    static bool ParseBool(std::string_view text);
    static bool IsStringNullOrEmpty(std::string_view text) { return text.empty(); }
    static bool IsStringNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
    // min below min, the value below max, else max - 1 (an exclusive upper bound).
    static int LimitInt(int value, int min, int max);
};

} // namespace PTQ
