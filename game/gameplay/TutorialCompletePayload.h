#pragma once

namespace PTQ {

// What the "tutorial_level_complete" page is shown with; it pays the welcome bonus and the
// score itself.
struct TutorialCompletePayload {
    // 0: the tutorial level's score.
    int score = 0;
    // 1: the welcome bonus in coins.
    int welcomeBonusCoins = 0;
    // 2: the number of the level that follows.
    int nextLevelNumber = 0;
};

} // namespace PTQ
