/*
 * Builds a word from its level object and works out which board cells it occupies. The start cell,
 * direction and letter count set in FromJson determine the end cells, the cell of each letter and
 * the coverage test. FitsBoard should be asked before the end cells are relied on.
 */
#include "game/core/WordData.h"
#include <nlohmann/json.hpp>
#include "engine/text/CodePoints.h"
#include "game/core/JsonField.h"

namespace PTQ {

WordData WordData::FromJson(const nlohmann::json& node, bool onGrid) {
    WordData data;
    JsonField::Read(node, "word", data.word);
    JsonField::Read(node, "awardCoins", data.awardCoins);
    // Counted in code points, not bytes: a four-letter Cyrillic word takes 8 bytes in UTF-8 but
    // fills 4 cells.
    data.letterCount = engine::CodePoints::Length(data.word);
    if (!onGrid) {
        return data;
    }
    JsonField::Read(node, "vertical", data.isVerticalOnBoard);
    JsonField::Read(node, "rowIndex", data.boardRowStartIndex);
    JsonField::Read(node, "colIndex", data.boardColStartIndex);
    std::vector<int> coins;
    JsonField::Read(node, "coinIndices", coins);
    // Assigned even when the list is empty, because HasCoinLetter takes an absent list to mean
    // that every letter pays.
    data.coinIndices = std::move(coins);
    return data;
}

int WordData::BoardRowEndIndex() const {
    // Five letters down from row 2 end at row 6. An empty word ends one before its start, so
    // Covers matches no cell.
    return isVerticalOnBoard ? boardRowStartIndex + static_cast<int>(letterCount) - 1 : boardRowStartIndex;
}

int WordData::BoardColEndIndex() const {
    return isVerticalOnBoard ? boardColStartIndex : boardColStartIndex + static_cast<int>(letterCount) - 1;
}

std::string WordData::Letter(std::size_t index) const {
    return engine::CodePoints::At(word, index);
}

WordData::Cell WordData::CellOf(int letterIndex) const {
    if (isVerticalOnBoard) {
        return {boardRowStartIndex + letterIndex, boardColStartIndex};
    }
    return {boardRowStartIndex, boardColStartIndex + letterIndex};
}

bool WordData::Covers(int row, int col) const {
    return boardRowStartIndex <= row && row <= BoardRowEndIndex() && boardColStartIndex <= col &&
           col <= BoardColEndIndex();
}

bool WordData::FitsBoard(int rows, int cols) const {
    if (boardRowStartIndex < 0 || boardColStartIndex < 0 || boardRowStartIndex >= rows || boardColStartIndex >= cols) {
        return false;
    }
    // The start is already known to be on the board, so the room is at least 1 and the cast below
    // cannot wrap. From column 7 of 10 there is room for 3 letters.
    const int room = isVerticalOnBoard ? rows - boardRowStartIndex : cols - boardColStartIndex;
    return letterCount <= static_cast<std::size_t>(room);
}

} // namespace PTQ
