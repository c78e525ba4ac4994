#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Template.h"
#include "game/core/ObjectPool.h"
#include "game/gameplay/WordBoard.h"

namespace engine {
class GameObject;
}

namespace PTQ {

// The word-list layout: each word of the level on a row of its own cells, the rows set out in
// up to three columns, shortest words first. Words never share cells; the whole list shrinks
// to fit the board.
class WordBoardList : public WordBoard {
public:
    int maxNumberOfColumns = 3;
    int preferredWordsPerColumn = 5;
    int spaceBetweenLetters = 5;
    int spaceBetweenRows = 10;
    int spaceBetweenColumns = 20;
    engine::Template wordBoardCellPrefab = WordBoardCell::MakeTemplate(WordBoardCell::listTemplateSize);

    void Initialize() override;
    void Setup(const ActiveLevel& level) override;
    // The tutorial level is a grid level: nothing to hide or reveal here.
    void HideAllCells() override {}
    void ActivateAllCells() override {}
    void Clear() override;
    std::vector<WordBoardCell*> GetWordGridCells(const WordData& word) override;
    void SetInteractableCells(bool enable) override;
    // List boards have no letter-reveal gift.
    void SetLetterRevealButton(int, int, bool, bool) override {}
    bool IsLetterRevealActive(int, int) override { return false; }

    // How many words each column holds for n words: the first columns take the surplus.
    std::vector<int> ColumnSizes(int wordCount) const;
    // Every cell of the level, in creation order.
    const std::vector<WordBoardCell*>& Cells() const { return wordBoardList; }
    engine::GameObject* BoardContainer() const { return boardContainer; }

private:
    void CreateWordCells(const WordData& word, int wordIndex, engine::GameObject& row);

    std::unique_ptr<ObjectPool> wordBoardCellPool;
    std::unique_ptr<ObjectPool> columnContainerPool;
    std::unique_ptr<ObjectPool> rowContainerPool;
    std::unique_ptr<ObjectPool> cellContainerPool;
    engine::GameObject* boardContainer = nullptr;
    std::map<std::string, std::vector<WordBoardCell*>> wordBoardCells;
    std::vector<WordBoardCell*> wordBoardList;
};

} // namespace PTQ
