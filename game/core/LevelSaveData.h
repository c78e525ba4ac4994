#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json_fwd.hpp>
#include "engine/core/OrderedMap.h"

namespace PTQ {

class LevelData;
class WordData;

// The progress made inside one level. Saved records come from old saves and from the cloud, so
// they are outside input: attach one to its level with RepairAgainst before playing it, and
// every grid and flag write is checked against the record's own shape.
class LevelSaveData {
public:
    using Flags = std::vector<bool>;
    using FlagsByWord = engine::OrderedMap<std::string, Flags>;
    using CharacterGrid = std::vector<std::vector<char32_t>>;
    // A grid cell that no word covers, and an empty cell on a word.
    static constexpr char32_t NoCell = U'\0';
    static constexpr char32_t EmptyCell = U' ';

    // Words found, board and bonus words alike, in the order found.
    std::vector<std::string> foundWords;
    int extraWords = 0;
    int currentScore = 0;
    int letterRevealShownCounter = 0;
    bool isLetterRevealActive = false;
    int letterRevealRow = 0;
    int letterRevealCol = 0;

    LevelSaveData() = default;
    // A fresh record: all-false hint flags per word, and for a grid level the board's cells.
    explicit LevelSaveData(const LevelData& level);
    // A record read from its saved form; absent or misshapen parts read empty.
    explicit LevelSaveData(const nlohmann::json& node);

    nlohmann::ordered_json Save() const;
    // Some board word found, a bonus word, or any revealed letter.
    bool HasChanged() const;

    // Fits the record to its level, keeping what fits: a grid of the level's size, one flag list
    // per word with the word's length, coin claims only for the level's words, found words only
    // once, board words spelt as the level spells them (any other word is a bonus word and kept
    // as found). Logs what was repaired; false when nothing was.
    bool RepairAgainst(const LevelData& level);

    const FlagsByWord& HintIndicesUsed() const { return hintIndicesUsed; }
    const CharacterGrid& Characters() const { return characterGrid; }
    const FlagsByWord& CoinsClaimed() const { return coinsClaimed; }

    // False, and nothing written, when the word or the index is not in the record.
    bool SetHintIndexUsed(std::string_view word, int letterIndex, bool used = true);
    bool IsHintIndexUsed(std::string_view word, int letterIndex) const;
    // False, and nothing written, outside the grid.
    bool SetCharacter(int row, int col, char32_t letter);
    // NoCell outside the grid.
    char32_t Character(int row, int col) const;
    // The word's entry is made (all false, one flag per letter) at its first claim.
    bool ClaimCoin(const WordData& word, int letterIndex);
    bool IsCoinClaimed(std::string_view word, int letterIndex) const;
    // Claims carried over from another record (a language change); fitted at the next repair.
    void SetCoinsClaimed(FlagsByWord claims) { coinsClaimed = std::move(claims); }

private:
    static bool ReadFlagsByWord(const nlohmann::json& list, FlagsByWord& into);
    static nlohmann::ordered_json WriteFlagsByWord(const FlagsByWord& flags);
    static CharacterGrid FreshGrid(const LevelData& level);

    FlagsByWord hintIndicesUsed;
    CharacterGrid characterGrid;
    FlagsByWord coinsClaimed;
};

} // namespace PTQ
