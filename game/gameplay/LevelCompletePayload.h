#pragma once
#include "game/core/ActiveLevel.h"

namespace PTQ {

// What the "level_complete" page is shown with, every reward already credited. The balances
// are the counter's values before and after each payment, as the page counts them up; a replay
// shows only its bonus-word coins.
struct LevelCompletePayload {
    // 0: the level completed.
    ActiveLevel level;
    // 1: the level had been completed before.
    bool isLevelAlreadyCompleted = false;
    // 2: the player's points before this level's.
    int currentScore = 0;
    // 3: the points this level earned; 0 on a replay.
    int awardedScore = 0;
    // 4 to 6: the level reward (the per-level coins, or the chapter reward on a chapter's last
    // level): the balance before it, after it, and the reward.
    int rewardedCoinFrom = 0;
    int rewardedCoinTo = 0;
    int rewardedCoinAmount = 0;
    // 7 to 9: the bonus-word coins: the balance before them, after them, and the coins.
    int extraWordsCoinsAmountFrom = 0;
    int extraWordsCoinsAmountTo = 0;
    int extraWordsCoinsAwarded = 0;
    // 10: the last level of the whole catalogue.
    bool isLastLevel = false;
    // 11: the level finished its chapter.
    bool isChapterCompleted = false;
    // 12: the completion triggered a challenge.
    bool isChallengeLevelTriggered = false;
};

} // namespace PTQ
