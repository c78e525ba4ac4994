#pragma once

namespace PTQ {

// The counts at which the achievements are earned.
struct AchievementsConditions {
    static constexpr int UniqueWordsMaxCounter = 10;
    static constexpr int BonusWordsMaxCounter = 20;
    static constexpr int PowerupUseMaxCounter = 30;
    static constexpr int FireworksUseMaxCounter = 50;
    // The streak freak needs a run above this, the streak smart a run of at least this.
    static constexpr int StreakFreakMaxCounter = 5;
    static constexpr int StreakSmartMaxCounter = 10;
    static constexpr int ChaptersMaxCounter = 50;
    static constexpr int MaxExperienceCounter = 20000;
};

} // namespace PTQ
