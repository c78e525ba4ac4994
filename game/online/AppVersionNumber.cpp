/*
 * Turns dotted version text into numbers and compares them part by part, so 1.10 ranks above 1.9,
 * which a plain text comparison would reverse.
 */
#include "game/online/AppVersionNumber.h"
#include <algorithm>
#include <cctype>
#include <limits>

namespace PTQ {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

} // namespace

// Starts at the first digit and stops at the first character that is neither digit nor dot:
// "v1.2-beta3" gives 1 and 2.
AppVersionNumber AppVersionNumber::Parse(std::string_view text) {
    AppVersionNumber version;
    const auto first = std::find_if(text.begin(), text.end(), IsDigit);
    long long part = 0;
    bool inPart = false;
    for (auto c = first; c != text.end() && (IsDigit(*c) || *c == '.'); ++c) {
        if (*c == '.') {
            version.parts.push_back(part);
            part = 0;
            inPart = false;
            continue;
        }
        // A part too long to hold stays at the largest value rather than wrapping round.
        const int digit = *c - '0';
        // Tested before multiplying, because signed overflow is undefined.
        part = part > (std::numeric_limits<long long>::max() - digit) / 10 ? std::numeric_limits<long long>::max()
                                                                           : part * 10 + digit;
        inPart = true;
    }
    // A trailing dot adds no part, so "1.2." stays 1 and 2.
    if (inPart) {
        version.parts.push_back(part);
    }
    return version;
}

// Also true with no parts, as for text without digits.
bool AppVersionNumber::IsZero() const {
    return std::all_of(parts.begin(), parts.end(), [](long long part) { return part == 0; });
}

std::strong_ordering AppVersionNumber::operator<=>(const AppVersionNumber& other) const {
    const std::size_t count = std::max(parts.size(), other.parts.size());
    for (std::size_t i = 0; i < count; ++i) {
        // A missing part reads as 0: 1.2 equals 1.2.0 and ranks below 1.2.1.
        const long long mine = i < parts.size() ? parts[i] : 0;
        const long long theirs = i < other.parts.size() ? other.parts[i] : 0;
        if (mine != theirs) {
            return mine <=> theirs;
        }
    }
    return std::strong_ordering::equal;
}

} // namespace PTQ
