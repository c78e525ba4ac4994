#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "game/core/WordData.h"

namespace PTQ {

// One level file, parsed on first use into its id, type, wheel letters, words and board size.
// Words are ordered shortest first, then by the collation of the level's language.
// The lazy parse makes reads mutate hidden state: use a level from one thread at a time.
class LevelData {
public:
    enum class Type { Grid = 0, List = 1 };

    // A level past any of these is refused when read: bigger boards, word lists and wheels take
    // minutes and gigabytes to lay out, and no shipped level comes near them.
    static constexpr int kMaxBoardSide = 30;
    static constexpr std::size_t kMaxWords = 100;
    static constexpr std::size_t kMaxLetters = 12;

    // Keeps the text (and the language that orders its words); parses nothing.
    explicit LevelData(std::string levelFileContents, std::string language = "en");
    // A level whose text is read from the file on first use.
    static LevelData FromFile(std::filesystem::path file, std::string language);

    const std::string& Id() const;
    Type LevelType() const;
    const std::string& Letters() const;
    const std::vector<WordData>& Words() const;
    int BoardRows() const;
    int BoardCols() const;

    // The text has been parsed (true from the moment parsing starts).
    bool IsLoaded() const { return isLoaded; }
    // A grid level with a word off its board loads with no words at all, so nothing reads
    // cells that are not there; a level past the limits above loads as empty as an unreadable
    // one. The reason is logged.
    bool IsRejected() const;
    const std::string& Language() const { return language; }
    const std::string& LevelFileContents() const;

    // The first word equal to text ignoring case.
    const WordData* GetLevelWordData(std::string_view text) const;
    // The first word of that direction whose span covers the cell.
    const WordData* GetLevelWordData(bool isVertical, int rIndex, int cIndex) const;
    // The first word of either direction covering the cell, with the letter's index in it
    // (0 when none). At a crossing the earlier word in word order wins.
    const WordData* GetLevelWordData(int row, int col, int& letterIndex) const;

    // Parses afresh, leaving the fields alone: true when the text has a non-null "rowCount".
    bool IsValidLevel() const;

    int PackIndex() const { return packIndex; }
    void SetPackIndex(int value) { packIndex = value; }
    int LevelIndex() const { return levelIndex; }
    void SetLevelIndex(int value) { levelIndex = value; }
    int GameLevelNumber() const { return gameLevelNumber; }
    void SetGameLevelNumber(int value) { gameLevelNumber = value; }
    int PackLevelNumber() const { return packLevelNumber; }
    void SetPackLevelNumber(int value) { packLevelNumber = value; }

private:
    void EnsureParsed() const;
    void ParseLevelFile() const;
    void ReadFileContents() const;
    void SortWords() const;
    void RejectWordsOffBoard() const;

    std::string language;
    std::optional<std::filesystem::path> sourceFile;
    mutable bool contentsRead = false;
    mutable std::string levelFileContents;
    mutable bool isLoaded = false;
    mutable bool isRejected = false;
    mutable std::string id;
    mutable Type levelType = Type::Grid;
    mutable std::string letters;
    mutable std::vector<WordData> words;
    mutable int boardRows = 0;
    mutable int boardCols = 0;
    int packIndex = 0;
    int levelIndex = 0;
    int gameLevelNumber = 0;
    int packLevelNumber = 0;
};

} // namespace PTQ
