#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>
#include "tools/levelgen/SeededRandom.h"

namespace PTQ::Tools {

// Lays words out as a real crossword: every word crosses another, crossing cells agree, no
// letter touches a letter of another word except at a crossing, and no word runs into another
// end to end. Tries several orders and keeps the most words on the smallest board.
class Crossword {
public:
    struct Placed {
        std::size_t word;  // index into the words given to Build
        int row = 0;
        int col = 0;
        bool vertical = false;
    };
    struct Layout {
        std::vector<Placed> words;
        int rows = 0;
        int cols = 0;
    };

    static constexpr int kMaxSide = 12;
    static constexpr int kPreferredSide = 10;

    // words[0] is always placed; the rest are placed in some order until maxWords are on the
    // board. None when fewer than minWords fit within kMaxSide x kMaxSide.
    static std::optional<Layout> Build(const std::vector<std::vector<std::string>>& words, std::size_t minWords,
                                       std::size_t maxWords, SeededRandom& random, int attempts);

    // The layout drawn as text, one row a line, '.' where no word passes.
    static std::string Draw(const Layout& layout, const std::vector<std::vector<std::string>>& words);
};

} // namespace PTQ::Tools
