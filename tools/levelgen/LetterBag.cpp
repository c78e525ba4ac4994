/*
 * Compares two bags letter by letter and stops at the first one that falls short.
 */
#include "tools/levelgen/LetterBag.h"

namespace PTQ::Tools {

bool LetterBag::Holds(const LetterBag& other) const {
    for (std::size_t i = 0; i < kAlphabetSize; ++i) {
        if (other.counts[i] > counts[i]) {
            return false;
        }
    }
    return true;
}

} // namespace PTQ::Tools
