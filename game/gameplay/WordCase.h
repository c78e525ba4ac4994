#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace PTQ {

// The one lower-casing of words that the bonus-word dictionary stores and looks up: Unicode's
// default (root) full case mapping, the same on every device whatever its locale, straight on
// UTF-8. Thread-safe.
class WordCase {
public:
    static std::string Lower(std::string_view word);
    // Lower-casing would change nothing: every letter is its own lower case.
    static bool IsLower(std::string_view word);
    // The list holds the word in some letter case.
    static bool HoldsInAnyCase(const std::vector<std::string>& words, std::string_view word);
};

} // namespace PTQ
