/*
 * Scores each formed word by the current streak, records the longest run and drives the feedback
 * that follows: the score count-up, the streak effect, achievement progress and delayed praise.
 * UpdateScoreAndStreak sets the streak that ShowCongratulatoryText later reads, so praise reflects
 * a word only once it has been scored. Work that finishes later runs through a callback or a
 * routine and reads the controller's state at that time.
 */
#include <algorithm>
#include <fmt/format.h>
#include "engine/core/Log.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/WaitWhile.h"
#include "game/core/AchievementsConditions.h"
#include "game/core/GameAchievements.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[GameController] ";

} // namespace

// consecutiveWordsFormedCounter has no ceiling and feeds the record, while currentStreak stops at
// maxStreak and is also the points for the word. With a score of 10, a streak of 2 and a maximum
// of 5, the next word makes the streak 3 and the score 13.
void GameController::UpdateScoreAndStreak(ActiveLevel& level) {
    consecutiveWordsFormedCounter += 1;
    currentStreak = std::min(currentStreak + 1, maxStreak);
    if (consecutiveWordsFormedCounter > Preferences::MaxStreakNumber()) {
        Preferences::SetMaxStreakNumber(consecutiveWordsFormedCounter);
        Preferences::SetLevelOfMaxStreak(level.levelData != nullptr ? level.levelData->GameLevelNumber() : 0);
    }
    const int start = currentScore;
    currentScore = start + currentStreak;
    // The pointer is null when the level has no stored progress; the score then lives only in the
    // controller.
    if (level.levelSaveData != nullptr) {
        level.levelSaveData->currentScore = currentScore;
    }
    Note(fmt::format("IsReplaying:{}", GameConstants::isReplayingLevel));
    // A replay pays no points, so its score does not count up on screen.
    if (!GameConstants::isReplayingLevel) {
        CheckAchievementsUnlock();
        GameEvents::DoChangeStreak(start, currentScore, nullptr,
                                   [this, life = Token()](int value, bool finished) {
                                       // The count-up may report back after the controller is
                                       // gone, so the token is checked before this is touched.
                                       if (life.Alive()) {
                                           OnStreakUpdateCallback(value, finished);
                                       }
                                   });
    }
    // The first word of a streak shows no effect; it starts with the second, in replays too.
    if (currentStreak > 1) {
        GameEvents::DoShowStreakEffect();
    }
}

void GameController::OnStreakUpdateCallback(int, bool finished) {
    streakAnimationFinished = finished;
}

void GameController::ShowCongratulatoryText() {
    // The tutorial praises its own steps.
    if (!Preferences::IsTutorialCompleted()) {
        return;
    }
    Note(fmt::format("isFireworkLetterRevealActive:{}", isFireworkLetterRevealActive));
    if (currentStreak <= 0) {
        return;
    }
    // A new word replaces praise that is still waiting, so words formed in quick succession give
    // one text instead of several.
    StopRoutine(praiseRoutine);
    praiseRoutine = StartRoutine(ShowCongratulatoryTextRoutine());
}

engine::Routine GameController::ShowCongratulatoryTextRoutine() {
    co_await engine::WaitForSeconds(0.5f);
    // Praise waits for a fireworks sequence to end.
    co_await engine::WaitWhile([this] { return isFireworkLetterRevealActive; });
    // The streak is read after both waits, so the text matches its value now, not when the routine
    // started.
    GameEvents::ShowCongratulatoryText(currentStreak);
}

void GameController::CheckAchievementsUnlock() {
    struct Check {
        std::string_view id;
        std::string_view line;
        int value;
        bool earned;
    };
    const int foundWords = Preferences::FoundWordsCounter();
    const int bonusWords = Preferences::BonusWordsFoundCounter();
    const int powerups = Preferences::PowerupUseCounter();
    const int fireworks = Preferences::FireworksUseCounter();
    const int run = consecutiveWordsFormedCounter;
    // The values are read once, so the logged number and the earned result of a row agree.
    const Check checks[] = {
        {GameAchievements::achievement_explorer, "[Achievement] Unique Words:", foundWords,
         foundWords >= AchievementsConditions::UniqueWordsMaxCounter},
        {GameAchievements::achievement_treasure_hunter, "[Achievement] Bonus Words:", bonusWords,
         bonusWords >= AchievementsConditions::BonusWordsMaxCounter},
        {GameAchievements::achievement_power_player, "[Achievement] Powerup UseCounts:", powerups,
         powerups >= AchievementsConditions::PowerupUseMaxCounter},
        {GameAchievements::achievement_party_animal, "[Achievement] Firework UseCounts:", fireworks,
         fireworks >= AchievementsConditions::FireworksUseMaxCounter},
        {GameAchievements::achievement_streak_freak, "[Achievement] Word Streak Count:", run,
         run > AchievementsConditions::StreakFreakMaxCounter},
        {GameAchievements::achievement_streak_smart, "[Achievement] Word Streak Count:", run,
         run >= AchievementsConditions::StreakSmartMaxCounter},
    };
    for (const Check& check : checks) {
        if (Preferences::IsAchievementUnlocked(check.id)) {
            continue;
        }
        Note(fmt::format("{}{}", check.line, check.value));
        if (check.earned) {
            engine::Log::Info(fmt::format("{}No achievements service to unlock \"{}\"", kTag, check.id));
        }
    }
}

} // namespace PTQ
