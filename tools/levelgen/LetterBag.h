#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace PTQ::Tools {

// The letters of a word as a multiset over a language's alphabet (at most 64 letters), so
// "can this word be spelled from those letters" is one pass over small counts.
class LetterBag {
public:
    static constexpr std::size_t kAlphabetSize = 64;

    void Add(std::size_t letter) { ++counts[letter]; }
    // Every letter of other is here at least as often.
    bool Holds(const LetterBag& other) const;
    bool operator==(const LetterBag& other) const = default;

private:
    std::array<std::uint8_t, kAlphabetSize> counts{};
};

} // namespace PTQ::Tools
