#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/LifetimeToken.h"
#include "engine/core/Routine.h"
#include "game/core/ObjectPool.h"

namespace PTQ {

class ActiveLevel;
class GameController;
class WordBoard;
class WordBoardCell;
class WordData;

// Puts found words and revealed letters on the board of the level in play: the progress first,
// then the letters' flights to their cells (each coin cell pays as it fills) and the bonus
// word's flight to its panel. A word completed by its crossings counts as found too, and every
// found word scores and may complete the level.
class BoardFiller {
public:
    // An aid's one-letter reveal shows its effect this long before the letter is written.
    static constexpr float kRevealSeconds = 1.1f;

    explicit BoardFiller(GameController& controller);

    void UsePools(std::optional<ObjectPool> bonusWordLabels, std::optional<ObjectPool> flyingLetters);
    // A level start takes every flying letter back.
    void ResetForLevel();

    void FoundWord(const ActiveLevel& level, const WordData& word);
    void FoundExtraWord(const ActiveLevel& level, const std::string& word);
    void ShowWordOnBoard(const ActiveLevel& level, const WordData& word, bool isPowerup);
    void ShowWordsOnBoard(const ActiveLevel& level, const std::vector<const WordData*>& words, bool isPowerup);
    // The aids reveal a letter in two steps: its effect on the board, then, once the effect has
    // played, the letter in the progress.
    void AnimateLetterOnBoardFirst(const ActiveLevel& level, const WordData& word, int letterIndex,
                                   std::string_view powerupType);
    void ShowLetterForHint(const ActiveLevel& level, const WordData& word, int letterIndex);
    std::vector<const WordData*> CheckForFoundWords(const ActiveLevel& level, const WordData& word);
    bool CheckIsFoundWord(const ActiveLevel& level, const WordData& word);
    void PlaceWordOnCharacterGrid(const ActiveLevel& level, const WordData& word);
    void PlaceLetterOnCharacterGrid(const ActiveLevel& level, const WordData& word, int letterIndex);
    bool IsBoardComplete(const ActiveLevel& level) const;
    bool IsAnimatingLetters() const { return runningLetterFlights > 0; }

private:
    // The word still belongs to the level in play, since the start the flight began in (a
    // flight outlives a level change).
    bool IsInPlay(const ActiveLevel& level, int start) const;
    engine::Routine AnimatingLettersToBoard(ActiveLevel level, WordData word);
    engine::Routine FlyLetterToCell(ActiveLevel level, int start, WordBoard* board, engine::LifetimeToken boardLife,
                                    WordBoardCell* cell, std::string letter);
    engine::Routine AnimatingLettersToExtraWords(std::string word, bool firstOfGame);

    GameController& controller;
    // Letter flights still running; "animating letters" while any is.
    int runningLetterFlights = 0;
    std::optional<ObjectPool> extraWordsPool;
    std::optional<ObjectPool> flyingTextPool;
};

} // namespace PTQ
