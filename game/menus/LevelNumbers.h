#pragma once
#include <string>

namespace PTQ {

// The level numbers the menus' analytics report, read from the gameplay controller (0 and 1
// before it exists).
struct LevelNumbers {
    // The level after the last completed one, as text.
    static std::string Next();
    // The game-wide number of the level in play (the tutorial is 0).
    static int InPlay();
    // The id of the challenge chosen at the last trigger.
    static std::string ActiveChallengeId();
};

} // namespace PTQ
