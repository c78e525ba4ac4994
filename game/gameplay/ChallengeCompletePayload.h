#pragma once
#include <string>

namespace PTQ {

// What the "challenge_level_complete" page is shown with, the attempt already paid for.
struct ChallengeCompletePayload {
    // 0: the coin balance before the payout.
    int currentCoins = 0;
    // 1: the coins paid, a coins power play's doubling included.
    int collectedCoins = 0;
    // 2: the player's points before the payout.
    int currentExpScore = 0;
    // 3: the points paid, an experience power play's doubling included.
    int wonExpScore = 0;
    // 4: the attempt was started with its power play.
    bool hasSelectedPowerplay = false;
    // 5: the challenge's power-play kind ("none", "coins", "exp").
    std::string powerPlay;
    // 6: board words not found.
    int remainingWords = 0;
};

} // namespace PTQ
