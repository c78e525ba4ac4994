#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/core/ActiveLevel.h"
#include "game/core/WordData.h"
#include "game/gameplay/WordBoardCell.h"
#include "game/ui/UIControlBase.h"

namespace engine {
class RectTransform;
}

namespace PTQ {

// The board that shows the level's words as rows of letter cells; the grid and the list are its
// two layouts. It reveals words, hinted letters and single letters, pays the coin of each coin
// cell it fills (once), shakes a word found before and puts a level's saved progress back on.
// It never judges words: the gameplay controller tells it what to show.
class WordBoard : public UIControlBase {
public:
    using State = WordBoardCell::State;

    // False sets the final look at once instead of animating.
    bool animateInCells = true;
    // Length of every reveal tween and of the wait before the final look.
    float animationDuration = 0.5f;
    // Start delay per cell index when a whole word is revealed.
    float delayBetweenCells = 0.01f;
    // Called with a tapped cell's row and column (list: word index and letter index).
    std::function<void(int row, int col)> OnWordBoardCellClicked;
    // Called when a cell that shows the letter-reveal gift changes state, so the controller
    // drops the offer and restarts its wrong-word count.
    std::function<void()> OnLetterRevealCellChanged;

    // Creates the pools and containers; once.
    virtual void Initialize() = 0;
    // Builds the cells of a level and puts its saved progress back on.
    virtual void Setup(const ActiveLevel& level) = 0;
    // Tutorial: every cell Inactive, or (the tutorial level completed) every cell Found.
    virtual void HideAllCells() = 0;
    virtual void ActivateAllCells() = 0;
    // Returns every cell to the pools and forgets them.
    virtual void Clear() = 0;
    // The cells of one word, in letter order; empty for a word not on the board.
    virtual std::vector<WordBoardCell*> GetWordGridCells(const WordData& word) = 0;
    virtual void ShowWord(const WordData& word);
    virtual void ShowLetterForHint(const WordData& word, int index);
    virtual void ShakeWord(const WordData& word);
    virtual void SetInteractableCells(bool enable) = 0;
    virtual void SetLetterRevealButton(int row, int col, bool enable, bool highlight) = 0;
    virtual void SetRevealButtonCanvas(int row, int col);
    virtual bool IsLetterRevealActive(int row, int col) = 0;

    void ShowWord(const WordData& word, bool animate, bool awardCoins);
    void ShowLetterForHint(const WordData& word, int index, bool animate, bool awardCoins,
                           std::string_view powerupType);
    void ShowLetterForBullseye(const WordData& word, int index);
    void ShowLetterForFirework(const WordData& word, int index);
    void ShowLetterForLetterRevealFeature(const WordData& word, int index);
    // A flying letter has landed: its cell is Found, paying its coin.
    void ShowLetter(WordBoardCell& cell, bool awardCoin);
    // Restores progress: found words and hinted letters at once, no coins, no sound.
    void ShowFoundWords(const ActiveLevel& level);
    // The one path by which a cell changes state during play.
    void SetWordBoardState(WordBoardCell& cell, State state, bool animate, float startDelay,
                           std::string_view powerupType, bool awardCoins);
    // One coin per rectangle, to the balance or, in challenge mode, to the challenge's coins.
    void AwardCoins(const std::vector<engine::RectTransform*>& coinRects);
    // Tutorial: the word's Inactive cells become Blank.
    void HighlightCurrentWordCells(const WordData& word);

    static constexpr std::string_view bullseyeType = "bullseye";
    static constexpr std::string_view fireworksType = "fireworks";
    static constexpr std::string_view letterRevealType = "LetterReveal";
    static constexpr float shakeStepSeconds = 0.05f;
    static constexpr float shakeDistance = 10.0f;
    static constexpr int shakeSteps = 5;

protected:
    // Stops every running cell reveal, for a board about to be cleared.
    void StopCellRoutines();
    // The letter as the board shows it: upper case by the level's language.
    std::string DisplayLetter(const WordData& word, std::size_t index) const;
    // Hands taps to whatever handler is set at the time of the tap.
    std::function<void(int, int)> CellTapForwarder();

    std::string language = "en";

private:
    engine::Routine CellRoutine(WordBoardCell& cell, State from, State to, float startDelay,
                                std::string powerupType, bool awardCoins);
    engine::Routine Shaking(std::vector<WordBoardCell*> cells, bool vertical);
    void AnimateReveal(WordBoardCell& cell, State from, State to, float startDelay);
    static engine::RectTransform* CoinRect(WordBoardCell& cell);

    std::map<WordBoardCell*, engine::RoutineHandle> cellRoutines;
};

} // namespace PTQ
