#include "game/core/WordData.h"
#include <nlohmann/json.hpp>
#include "engine/text/CodePoints.h"
#include "game/core/JsonField.h"

namespace PTQ {

WordData WordData::FromJson(const nlohmann::json& node, bool onGrid) {
    WordData data;
    JsonField::Read(node, "word", data.word);
    JsonField::Read(node, "awardCoins", data.awardCoins);
    data.letterCount = engine::CodePoints::Length(data.word);
    if (!onGrid) {
        return data;
    }
    JsonField::Read(node, "vertical", data.isVerticalOnBoard);
    JsonField::Read(node, "rowIndex", data.boardRowStartIndex);
    JsonField::Read(node, "colIndex", data.boardColStartIndex);
    const int lastLetter = static_cast<int>(data.letterCount) - 1;
    data.boardRowEndIndex = data.boardRowStartIndex + (data.isVerticalOnBoard ? lastLetter : 0);
    data.boardColEndIndex = data.boardColStartIndex + (data.isVerticalOnBoard ? 0 : lastLetter);
    std::vector<int> coins;
    JsonField::Read(node, "coinIndices", coins);
    data.coinIndices = std::move(coins);
    return data;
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
    return boardRowStartIndex <= row && row <= boardRowEndIndex && boardColStartIndex <= col &&
           col <= boardColEndIndex;
}

} // namespace PTQ
