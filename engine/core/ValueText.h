#pragma once
#include <string_view>

namespace engine {

// Integers and flags held as text (remote values, members of stored JSON), read the same way on
// every machine and in every language, and forgiving of what does not parse.
class ValueText {
public:
    // A decimal integer with an optional sign and surrounding white space; 0 when it does not parse.
    static int ParseInt(std::string_view text);
    // "true" or "false" in any letter case with surrounding white space; false otherwise.
    static bool ParseBool(std::string_view text);
};

} // namespace engine
