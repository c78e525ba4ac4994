#pragma once
#include <cstddef>

namespace PTQ::Tools {

// What one level asks for: wheel letters, the number of board words, the board type and coins.
struct LevelPlan {
    std::size_t letters = 3;
    std::size_t minWords = 3;
    std::size_t maxWords = 3;
    bool list = false;
    std::size_t coinWords = 0;
};

// The game's difficulty across its chapters: 3 letters and 3 words at the start, 7 letters and
// 10 to 14 words at the end; list levels and coin words from the second chapter on.
class DifficultyCurve {
public:
    static constexpr std::size_t kLevelsPerChapter = 15;
    static constexpr std::size_t kChallengeLevels = 30;

    static LevelPlan Tutorial();
    // chapter counts from 1 (chapter 0 is the tutorial chapter); level from 0 within it.
    static LevelPlan Regular(std::size_t chapter, std::size_t level);
    static LevelPlan Challenge(std::size_t index);
};

} // namespace PTQ::Tools
