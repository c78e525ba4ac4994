/*
 * Plays scripted words through the gameplay controller and checks the points, run length, praise
 * and achievements that come of them. A test deals a word list with PlayList, enters words with
 * Form, moves time on with Run, and then reads the controller, the stored preferences, the
 * captured log or the calls the hub recorded. Counters, unlock marks and the last completed level
 * are set before the step that reads them, because the result depends on that order.
 */
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "game/core/AchievementsHandler.h"
#include "game/core/GameAchievements.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "tests/game/gameplay/JudgingFixture.h"

namespace PTQ {
namespace {

const std::vector<std::string> seven = {"east", "nose", "note", "oats", "sent", "toes", "tone"};

// Notes every unlock asked of it and marks it only while the service would take it.
class ScriptedAchievements : public AchievementsHandler {
public:
    void UnlockAchievment(const std::string& achievementID, UnlockCallback callback) override {
        // Recorded before the decision, so refused requests count too. While takes is false the
        // base class is not reached and the callback is dropped, so nothing gets marked as
        // unlocked.
        asked.push_back(achievementID);
        if (takes) {
            AchievementsHandler::UnlockAchievment(achievementID, callback);
        }
    }
    std::vector<std::string> asked;
    bool takes = false;
};

class ScoreAndStreakTest : public JudgingFixture {
protected:
    void FormAll(const std::vector<std::string>& words) {
        for (const std::string& word : words) {
            Form(word);
        }
    }
    // Turns the hub's recorded from/to pairs into points per word: totals going 0, 1, 3, 6 come
    // back as 1, 2, 3.
    std::vector<int> ScoreSteps() const {
        std::vector<int> steps;
        for (const auto& [from, to] : hub.scoreChanges) {
            steps.push_back(to - from);
        }
        return steps;
    }
};

// Each word earns the smaller of the run length and five, so 1+2+3+4+5+5+5 gives 25. The word
// counter goes on to 7 while the streak stays at 5.
TEST_F(ScoreAndStreakTest, ARunScoresItsLengthCappedAtFive) {
    PlayList(seven);
    FormAll(seven);
    EXPECT_EQ(ScoreSteps(), (std::vector<int>{1, 2, 3, 4, 5, 5, 5}));
    EXPECT_EQ(controller->CurrentScore(), 25);
    EXPECT_EQ(Progress().currentScore, 25);
    EXPECT_EQ(controller->ConsecutiveWordsFormedCounter(), 7);
    EXPECT_EQ(controller->CurrentStreak(), 5);
    // Every word after the first shows the streak effect.
    EXPECT_EQ(hub.streakEffects, 6);
}

TEST_F(ScoreAndStreakTest, AWrongWordEndsTheRunButKeepsTheScore) {
    PlayList(seven);
    FormAll({"east", "nose", "note", "oats"});
    Form("xxxx");
    // Four words earned 1+2+3+4. The wrong word takes nothing away, but the next correct one is
    // worth 1 again, which gives 11.
    EXPECT_EQ(controller->CurrentScore(), 10);
    EXPECT_EQ(controller->CurrentStreak(), 0);
    EXPECT_EQ(hub.streakValues.back(), 10);
    Form("sent");
    EXPECT_EQ(controller->CurrentScore(), 11);
    // Bonus words, words found before and short dictionary words leave the run alone.
    FormAll({"stone", "sent", "ten"});
    // Second word of the new run, so it adds 2 to 11. If a word above had broken the run, this one
    // would add only 1.
    Form("toes");
    EXPECT_EQ(controller->CurrentScore(), 13);
}

TEST_F(ScoreAndStreakTest, TheBestRunMovesOnlyWhenPassed) {
    Preferences::SetMaxStreakNumber(6);
    Preferences::SetLevelOfMaxStreak(2);
    PlayList(seven);
    // Six words merely tie the stored best, so neither value moves; the seventh replaces the
    // number and its level together.
    FormAll({"east", "nose", "note", "oats", "sent", "toes"});
    EXPECT_EQ(Preferences::MaxStreakNumber(), 6);
    EXPECT_EQ(Preferences::LevelOfMaxStreak(), 2);
    Form("tone");
    EXPECT_EQ(Preferences::MaxStreakNumber(), 7);
    EXPECT_EQ(Preferences::LevelOfMaxStreak(), 5);
}

TEST_F(ScoreAndStreakTest, PraiseFollowsEachWordAfterTheFirstHalfASecondLater) {
    PlayList(seven);
    Form("east");
    Run(1.0);
    EXPECT_TRUE(hub.praise.empty());
    Form("nose");
    Run(0.45);
    EXPECT_TRUE(hub.praise.empty());
    // Brings the wait to 0.55 seconds, so the two checks pin the delay between 0.45 and 0.55.
    Run(0.1);
    EXPECT_EQ(hub.praise, std::vector<int>{2});
    // Words in quick succession raise only the last praise.
    FormAll({"note", "oats"});
    // Praise for the third word is still waiting when the fourth arrives, so 4 follows 2 with no 3
    // between them.
    Run(0.6);
    EXPECT_EQ(hub.praise, (std::vector<int>{2, 4}));
}

TEST_F(ScoreAndStreakTest, AReplayCountsTheScoreWithoutAnimatingIt) {
    // Set ahead of PlayList, so that the level it starts already counts as completed and the
    // replay flag comes on.
    controller->SetLastCompletedLevelNumber(5);
    PlayList(seven);
    ASSERT_TRUE(GameConstants::isReplayingLevel);
    FormAll({"east", "nose"});
    Run(0.6);
    EXPECT_EQ(controller->CurrentScore(), 3);
    EXPECT_TRUE(hub.scoreChanges.empty());
    EXPECT_EQ(hub.streakEffects, 1);
    EXPECT_EQ(hub.praise, std::vector<int>{2});
}

TEST_F(ScoreAndStreakTest, AchievementsAreCheckedUntilUnlocked) {
    const struct {
        const char* line;
        std::string_view id;
        void (*set)(int);
        int value;
        bool earned;
    } cases[] = {
        {"[Achievement] Unique Words:9", GameAchievements::achievement_explorer, Preferences::SetFoundWordsCounter, 9,
         false},
        {"[Achievement] Unique Words:10", GameAchievements::achievement_explorer, Preferences::SetFoundWordsCounter, 10,
         true},
        {"[Achievement] Bonus Words:20", GameAchievements::achievement_treasure_hunter,
         Preferences::SetBonusWordsFoundCounter, 20, true},
        {"[Achievement] Powerup UseCounts:29", GameAchievements::achievement_power_player,
         Preferences::SetPowerupUseCounter, 29, false},
        {"[Achievement] Firework UseCounts:50", GameAchievements::achievement_party_animal,
         Preferences::SetFireworksUseCounter, 50, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        c.set(c.value);
        // A fresh capture for each case keeps earlier lines from satisfying it. With no service in
        // the scene, the message about the missing one shows that an unlock was attempted.
        engine::LogCapture log;
        controller->CheckAchievementsUnlock();
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(log.Contains(fmt::format("No achievements service to unlock \"{}\"", c.id)), c.earned);
        // The stored counter outlasts this pass, so it is cleared before the next case runs its
        // own check.
        c.set(0);
    }

    Preferences::UnlockAchievment(GameAchievements::achievement_explorer);
    // Twelve is past the ten needed, yet the unlock mark makes the check skip even the progress
    // line.
    Preferences::SetFoundWordsCounter(12);
    engine::LogCapture log;
    controller->CheckAchievementsUnlock();
    EXPECT_FALSE(log.Contains("[Achievement] Unique Words:"));
}

TEST_F(ScoreAndStreakTest, RunAchievementsNeedSixAndTenWords) {
    PlayList(seven);
    FormAll({"east", "nose", "note", "oats", "sent"});
    // Capturing starts after five words, so the lines found below can come only from the sixth.
    engine::LogCapture log;
    Form("toes");
    EXPECT_TRUE(log.Contains("[Achievement] Word Streak Count:6"));
    EXPECT_TRUE(log.Contains("No achievements service to unlock \"achievement_streak_freak\""));
    EXPECT_FALSE(log.Contains("No achievements service to unlock \"achievement_streak_smart\""));
}

TEST_F(ScoreAndStreakTest, AnAchievementIsAskedForAtEveryCheckUntilItIsMarked) {
    auto& achievements = engine::GameObject::Create("@AchievementsHandler").AddComponent<ScriptedAchievements>();
    Preferences::SetBonusWordsFoundCounter(20);
    controller->CheckAchievementsUnlock();
    controller->CheckAchievementsUnlock();
    // The two checks above were refused and left no mark. The third is taken and marks the
    // achievement, so the fourth asks nothing and three requests remain.
    achievements.takes = true;
    controller->CheckAchievementsUnlock();
    controller->CheckAchievementsUnlock();
    const std::vector<std::string> asked(3, GameAchievements::achievement_treasure_hunter);
    EXPECT_EQ(achievements.asked, asked) << "refused ones go again; a marked one is skipped";
}

} // namespace
} // namespace PTQ
