#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>
#include <nlohmann/json_fwd.hpp>

namespace PTQ {

// One word of a level: its text, its place on a grid board and the letters that pay a coin.
// Lengths and letter indices count code points, so Cyrillic and accented words fit their cells.
class WordData {
public:
    // A board cell: its row and column.
    struct Cell {
        int row = 0;
        int col = 0;
    };

    WordData() = default;
    // A word read from its level-file object. List-level words never read the grid keys.
    static WordData FromJson(const nlohmann::json& node, bool onGrid);

    const std::string& Word() const { return word; }
    bool AwardCoins() const { return awardCoins; }
    // Some letter pays a coin: a grid word names its coin letters, every letter of a list word pays.
    bool HasCoinLetter() const { return awardCoins && (!coinIndices || !coinIndices->empty()); }
    bool IsVerticalOnBoard() const { return isVerticalOnBoard; }
    int BoardRowStartIndex() const { return boardRowStartIndex; }
    int BoardColStartIndex() const { return boardColStartIndex; }
    // The ends are worked out from the start and the letters, so only a word that fits its
    // board (see FitsBoard) has them; a level keeps no other.
    int BoardRowEndIndex() const;
    int BoardColEndIndex() const;
    // Absent for list-level words; empty for a grid word without coin letters.
    const std::optional<std::vector<int>>& CoinIndices() const { return coinIndices; }

    // Number of letters (code points) and the letter at index, as UTF-8.
    std::size_t LetterCount() const { return letterCount; }
    std::string Letter(std::size_t index) const;
    // The board cell that holds the letter at letterIndex.
    Cell CellOf(int letterIndex) const;
    // The word's span covers board cell (row, col).
    bool Covers(int row, int col) const;
    // Every letter lands on a rows x cols board. The start is checked before anything is added
    // to it, so a start near the int limit cannot wrap round onto the board.
    bool FitsBoard(int rows, int cols) const;

private:
    std::string word;
    bool awardCoins = false;
    bool isVerticalOnBoard = false;
    int boardRowStartIndex = 0;
    int boardColStartIndex = 0;
    std::optional<std::vector<int>> coinIndices;
    std::size_t letterCount = 0;
};

} // namespace PTQ
