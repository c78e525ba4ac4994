#pragma once
#include <memory>
#include <vector>
#include "engine/core/Template.h"
#include "game/core/ObjectPool.h"
#include "game/gameplay/WordBoard.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
}

namespace PTQ {

// The crossword layout: the level's words across and down a rectangle of rows by columns,
// one cell per position however many words cross it. Cells are sized to fit the board.
class WordBoardGrid : public WordBoard {
public:
    // Upper bound of the cell size, and the gap between cells, in layout units.
    float maxCellSize = 200.0f;
    float cellSpacing = 10.0f;
    engine::Template wordBoardCellPrefab = WordBoardCell::MakeTemplate();

    void Initialize() override;
    void Setup(const ActiveLevel& level) override;
    void HideAllCells() override;
    void ActivateAllCells() override;
    void Clear() override;
    std::vector<WordBoardCell*> GetWordGridCells(const WordData& word) override;
    void SetInteractableCells(bool enable) override;
    void SetLetterRevealButton(int row, int col, bool enable, bool highlight) override;
    void SetRevealButtonCanvas(int row, int col) override;
    bool IsLetterRevealActive(int row, int col) override;

    float GridCellSize() const { return gridCellSize; }
    // The cell at a grid position, or nullptr where no word passes or outside the grid.
    WordBoardCell* CellAt(int row, int col) const;
    // Every cell of the level, row by row.
    std::vector<WordBoardCell*> Cells() const;

    static constexpr const char* Tag = "[WordBoardGrid]";

private:
    void SizeGrid(int rows, int cols);
    void CreateSlots(int rows, int cols);
    WordBoardCell& CellFor(int row, int col);
    void PlaceWord(const WordData& word, const LevelSaveData* progress, bool levelCompleted);

    std::unique_ptr<ObjectPool> cellPlacementPool;
    std::unique_ptr<ObjectPool> wordBoardCellPool;
    engine::GameObject* boardContainer = nullptr;
    engine::GridLayoutGroup* grid = nullptr;
    float gridCellSize = 0.0f;
    std::vector<std::vector<engine::GameObject*>> cellPlacements;
    std::vector<std::vector<WordBoardCell*>> wordBoardCells;
};

} // namespace PTQ
