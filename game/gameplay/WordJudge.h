#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace PTQ {

class ActiveLevel;
class GameController;
class LevelData;
class LevelSaveData;
class WordData;

// Judges the words spelled on the wheel against the level in play, the bonus words and the
// dictionary, and keeps the level's run of correct words, its streak (the run capped at
// kMaxStreak) and its score, with the praise and the achievements they lead to.
class WordJudge {
public:
    explicit WordJudge(GameController& controller);

    void OnWordSelected(const std::string& word);

    // A level start: no run yet, the score the level had when it was left.
    void ResetRun(int savedScore);
    // Shorter words than the level's shortest are refused.
    void SetMinimumLength(const LevelData& level);
    int MinimumLengthWord() const { return minimumLengthWord; }

    // Every word that becomes found scores the streak, formed or not.
    void UpdateScoreAndStreak(const ActiveLevel& level);
    void ShowCongratulatoryText();
    void CheckAchievementsUnlock();
    // A replay pays no points.
    void ForgetScore() { currentScore = 0; }

    int ConsecutiveWordsFormedCounter() const { return consecutiveWordsFormedCounter; }
    int CurrentStreak() const { return currentStreak; }
    int CurrentScore() const { return currentScore; }

private:
    void CheckTutorialWordMatch(const WordData* levelWord, const std::string& word);
    void CheckGameWordMatch(const WordData* levelWord, const std::string& word);
    void CheckChallengeWordMatch(const WordData* levelWord, const std::string& word);
    // The steps both checkers share: too short, then a board word. True when the word is judged.
    bool JudgedShortOrBoardWord(const WordData* levelWord, const std::string& word, bool challenge);
    void TooShortWord(const std::string& word, bool challenge);
    void WrongWord();
    void BreakRun();
    void LogIncorrectWord();
    void ShowAlreadyFound(const LevelData& level, const WordData* levelWord);
    bool IsFoundAlready(const LevelSaveData& progress, const std::string& word, const WordData* levelWord) const;
    // The first level word equal to the formed word ignoring case.
    const WordData* FindLevelWord(const LevelData& level, std::string_view word);
    engine::Routine TutorialStepRoutine();
    engine::Routine ShowCongratulatoryTextRoutine();

    GameController& controller;
    int consecutiveWordsFormedCounter = 0;
    int currentStreak = 0;
    int currentScore = 0;
    int minimumLengthWord = 90;
    engine::RoutineHandle praiseRoutine;
    // Whether the score counter's last animation reached its end; logged at completion.
    bool streakAnimationFinished = false;
    // The case-folded words of the level judged last, so judging folds only the formed word.
    std::vector<std::string> judgedLevelWords;
    std::vector<std::string> foldedLevelWords;
};

} // namespace PTQ
