#pragma once
#include <compare>
#include <string_view>
#include <vector>

namespace PTQ {

// A version as the update check compares it: the first run of digits and dots of a version text
// ("v2.0-rc1" reads 2.0), part by part, a missing part counting as 0. A text without digits is
// no version, which compares as 0.
class AppVersionNumber {
public:
    static AppVersionNumber Parse(std::string_view text);

    bool IsZero() const;
    std::strong_ordering operator<=>(const AppVersionNumber& other) const;
    bool operator==(const AppVersionNumber& other) const { return (*this <=> other) == 0; }

private:
    std::vector<long long> parts;
};

} // namespace PTQ
