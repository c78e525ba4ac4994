#pragma once
#include "engine/core/Routine.h"
#include "game/core/LetterRevealFeature.h"

namespace PTQ {

class ActiveLevel;
class GameController;
class LevelSaveData;
class RemoteConfigInitialize;
class WordData;

// The letter-reveal aid: after enough wrong words in a level a gift appears on an empty cell of
// a long unfound word, and a tap on it offers a rewarded ad that reveals that letter. Counts the
// wrong words, how many gifts the level (or the challenge) has shown, and where the gift is.
class LetterRevealAid {
public:
    explicit LetterRevealAid(GameController& controller);

    void ReadRemoteValues(const RemoteConfigInitialize& config);
    const LetterRevealFeature& Feature() const { return letterRevealFeature; }

    // Whether the level in play may show gifts, and a gift saved in its progress.
    void SetUp();
    // At every level start: no gift is showing until the level's own comes back.
    void SetUpForLevel();
    void CountWrongWord();
    // A board word was formed, or the gift's cell changed: the wrong words count afresh.
    void ResetWrongWords() { incorrectCounter = 0; }
    void CheckAndShow();
    void Show();
    // A tap on an empty cell outside a bullseye pick: the gift's cell offers the ad.
    void OnCellTapped(int row, int col, const WordData& word, int letterIndex);
    void StartRewardAd(const WordData& word, int letterIndex);
    void OnAdSuccess();
    void OnAdClosed();
    void ChangeCanvas();
    // The cell holding the gift changed state on the board.
    void OnCellChanged();
    // A found word's letter landed on the gift's cell: the gift is gone.
    void OnGiftCellFilled(LevelSaveData& progress);
    // A bullseye pick took the gift off its cell.
    void TakeGiftOff(int row, int col, LevelSaveData& progress);

    int IncorrectCounter() const { return incorrectCounter; }
    bool AlreadyShowing() const { return alreadyShowingLetterReveal; }
    bool ShouldShow() const { return shouldShowLetterRevealFeature; }

    static void ClearGiftProgress(LevelSaveData& progress);

private:
    void RestoreSavedGift(const ActiveLevel& level);
    // The index in the level's words of the word a new gift goes on, or -1.
    int TargetWordIndex(const ActiveLevel& level) const;
    engine::Routine RevealRoutine(ActiveLevel level, int wordIndex, int letterIndex);

    GameController& controller;
    LetterRevealFeature letterRevealFeature;
    int incorrectCounter = 0;
    int targetIncorrectCounter = 0;
    int targetCountPerLevel = 0;
    int challengeLetterRevealShownCounter = 0;
    bool shouldShowLetterRevealFeature = false;
    bool alreadyShowingLetterReveal = false;
    // The tapped gift's word, as its index in the level's words, and its letter.
    int letterRevealWordIndex = -1;
    int letterRevealIndex = -1;
    int letterRevealClickedRow = -1;
    int letterRevealClickedCol = -1;
};

} // namespace PTQ
