/*
 * Builds a rectangular letter board out of pooled objects. Setup empties the previous board, works
 * out a square cell size, lays one slot per position and then writes the words letter by letter
 * into cells fetched on demand. The methods share two tables indexed by row and column: slots
 * exist for every position, while a cell entry stays null where no word passes. Slots have to be
 * in place before the words, because a cell is fetched into its slot. Later calls find their cells
 * through those tables, by position or by scanning them.
 */
#include "game/gameplay/WordBoardGrid.h"
#include <algorithm>
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/ui/UIAnimation.h"

namespace PTQ {

namespace {
constexpr int kInitialPoolSize = 9;
} // namespace

// The container pointer doubles as the "already built" mark, so Setup can call this for every
// level while the pools and the layout are created once.
void WordBoardGrid::Initialize() {
    if (boardContainer != nullptr) {
        return;
    }
    cellPlacements.clear();
    wordBoardCells.clear();
    // A slot has no components of its own: the grid layout gives it its size, and the cell inside
    // is scaled separately in CellFor.
    const engine::Template slot("cell_template", [](engine::GameObject&) {});
    engine::GameObject& pools = ObjectPool::CreatePoolContainer(&gameObject(), "pool_container");
    cellPlacementPool = std::make_unique<ObjectPool>(slot, kInitialPoolSize, &pools);
    wordBoardCellPool = std::make_unique<ObjectPool>(wordBoardCellPrefab, kInitialPoolSize, &pools);

    boardContainer = &gameObject().CreateChild("board_container");
    grid = &boardContainer->AddComponent<engine::GridLayoutGroup>();
    engine::ContentSizeFitter& fitter = boardContainer->AddComponent<engine::ContentSizeFitter>();
    fitter.horizontalFit = engine::ContentSizeFitter::Fit::PreferredSize;
    fitter.verticalFit = engine::ContentSizeFitter::Fit::PreferredSize;
}

// Clearing comes before the checks, so a missing or unplayable level leaves an empty board, not
// the previous level's.
void WordBoardGrid::Setup(const ActiveLevel& level) {
    Initialize();
    Clear();
    const LevelData* found = level.Level();
    if (found == nullptr) {
        return;
    }
    const LevelData& data = *found;
    language = data.Language();
    if (data.LevelType() != LevelData::Type::Grid || data.IsRejected()) {
        engine::Log::Warning(fmt::format("{} level {} is not a playable grid level; the board stays empty", Tag, data.Id()));
        return;
    }
    const int rows = data.BoardRows();
    const int cols = data.BoardCols();
    if (rows <= 0 || cols <= 0) {
        engine::Log::Warning(fmt::format("{} level {} has a {}x{} board", Tag, data.Id(), rows, cols));
        return;
    }
    SizeGrid(rows, cols);
    CreateSlots(rows, cols);
    const GameController* controller = GameController::Instance();
    // Without a controller the level counts as not completed, and coins then depend on the saved
    // progress alone.
    const bool levelCompleted = controller != nullptr && controller->IsLevelCompleted(data);
    const LevelSaveData* progress = level.Progress();
    for (const WordData& word : data.Words()) {
        PlaceWord(word, progress, levelCompleted);
    }
    ShowFoundWords(level);
    // Last on purpose: Inactive replaces whatever state the cells have by now, including those of
    // words already found.
    if (!Preferences::IsTutorialCompleted()) {
        HideAllCells();
    }
}

// Takes the smallest of the cap, the height share and the width share, so that cells plus gaps fit
// both ways. A board 1000 wide and 800 high with 5 rows, 4 columns and gaps of 10 gives (800 - 40)
// / 5 = 152 and (1000 - 30) / 4 = 242.5; with the cap at 200 the cell is 152.
void WordBoardGrid::SizeGrid(int rows, int cols) {
    const engine::Vec2 board = transform().Size();
    gridCellSize = std::min({maxCellSize, (board.y - cellSpacing * static_cast<float>(rows - 1)) / static_cast<float>(rows),
                             (board.x - cellSpacing * static_cast<float>(cols - 1)) / static_cast<float>(cols)});
    // On a very small board the gaps alone can exceed the space, which would make the size
    // negative.
    gridCellSize = std::max(gridCellSize, 0.0f);
    grid->columns = cols;
    grid->spacing = {cellSpacing, cellSpacing};
    grid->cellSize = {gridCellSize, gridCellSize};
}

void WordBoardGrid::CreateSlots(int rows, int cols) {
    cellPlacements.assign(static_cast<std::size_t>(rows), {});
    wordBoardCells.assign(static_cast<std::size_t>(rows), std::vector<WordBoardCell*>(static_cast<std::size_t>(cols)));
    for (int r = 0; r < rows; ++r) {
        // Columns are appended in order, so the second index of cellPlacements is the column.
        for (int c = 0; c < cols; ++c) {
            engine::GameObject& slot = cellPlacementPool->GetObject(*boardContainer);
            slot.SetName(fmt::format("cell_{0}_{1}", r, c));
            cellPlacements[static_cast<std::size_t>(r)].push_back(&slot);
        }
    }
}

// A letter shared by two words passes through here once per word: the second pass finds the same
// cell, writes its letter again and leaves a coin already granted in place.
void WordBoardGrid::PlaceWord(const WordData& word, const LevelSaveData* progress, bool levelCompleted) {
    const std::vector<int> noCoins;
    // A word without coin indices uses the empty list, so the search below matches none of its
    // letters.
    const std::vector<int>& coinIndices = word.CoinIndices() ? *word.CoinIndices() : noCoins;
    for (std::size_t i = 0; i < word.LetterCount(); ++i) {
        const auto [row, col] = word.CellOf(static_cast<int>(i));
        // The row test runs before cellPlacements[0] is read, which guarantees that at least one
        // row exists. A word that leaves the board stops here; the letters placed before that
        // point remain.
        if (row < 0 || col < 0 || row >= static_cast<int>(cellPlacements.size()) ||
            col >= static_cast<int>(cellPlacements[0].size())) {
            engine::Log::Error(fmt::format("{} \"{}\" runs off the board at {},{}", Tag, word.Word(), row, col));
            return;
        }
        WordBoardCell& cell = CellFor(row, col);
        cell.ClearData();
        cell.SetState(State::Blank);
        if (cell.letterText != nullptr) {
            cell.letterText->SetText(DisplayLetter(word, i));
        }
        // Any crossing word may grant the coin, but none may take it away. If the shared cell is
        // coin letter 2 of the first word and plain letter 0 of the second, an unguarded second
        // pass would reset the flag to false.
        if (!cell.HasCoin) {
            const int index = static_cast<int>(i);
            const bool coinLetter = std::find(coinIndices.begin(), coinIndices.end(), index) != coinIndices.end();
            const bool claimed = progress != nullptr && progress->IsCoinClaimed(word.Word(), index);
            cell.HasCoin = coinLetter && !levelCompleted && !claimed;
        }
        if (cell.coinObject != nullptr) {
            cell.coinObject->SetActive(cell.HasCoin);
        }
    }
}

// Returns the existing cell or prepares a pooled one. The position must already be checked against
// the board, since both tables are indexed directly.
WordBoardCell& WordBoardGrid::CellFor(int row, int col) {
    WordBoardCell*& stored = wordBoardCells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    if (stored != nullptr) {
        return *stored;
    }
    engine::GameObject& object =
        wordBoardCellPool->GetObject(*cellPlacements[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]);
    WordBoardCell& cell = *object.GetComponent<WordBoardCell>();
    cell.Row = row;
    cell.Col = col;
    // A reused cell may still hold the flag from an earlier level, and PlaceWord skips its coin
    // test when the flag is set.
    cell.HasCoin = false;
    cell.OnCellClicked = CellTapForwarder();
    // A cell handed back in the middle of a shake must come back at rest.
    UIAnimation::DestroyAllAnimations(object);
    object.transform().SetAnchoredPosition({0.0f, 0.0f});
    const engine::Vec2 authored = object.transform().SizeDelta();
    // The longer side decides, so a cell that isn't square still fits: 200 units in a slot of 152
    // gives 0.76. The floor of 1 prevents a division by zero.
    const float s = gridCellSize / std::max({authored.x, authored.y, 1.0f});
    cell.scale = {s, s};
    object.transform().SetLocalScale(cell.scale);
    cell.SetState(State::Blank);
    if (cell.letterText != nullptr) {
        UIAnimation::DestroyAllAnimations(cell.letterText->gameObject());
    }
    if (cell.letterForeground != nullptr) {
        UIAnimation::DestroyAllAnimations(cell.letterForeground->gameObject());
    }
    stored = &cell;
    return cell;
}

void WordBoardGrid::HideAllCells() {
    for (WordBoardCell* cell : Cells()) {
        cell->SetState(State::Inactive);
    }
}

// Marks every cell as found, whether or not its word has been solved.
void WordBoardGrid::ActivateAllCells() {
    for (WordBoardCell* cell : Cells()) {
        cell->SetState(State::Found);
    }
}

// Routines stop before their cells go back to the pool, and cells go back before the slots that
// hold them. The pool checks allow a call before Initialize. With the tables emptied, lookups give
// null instead of a pooled cell.
void WordBoardGrid::Clear() {
    StopCellRoutines();
    if (wordBoardCellPool) {
        wordBoardCellPool->ReturnAllObjectsToPool();
    }
    if (cellPlacementPool) {
        cellPlacementPool->ReturnAllObjectsToPool();
    }
    cellPlacements.clear();
    wordBoardCells.clear();
}

// Walks the rectangle between the word's start and end, which is a single line for a straight
// word: row 2, columns 1 to 4 gives four cells from left to right. Positions without a cell are
// skipped, so the result can be shorter than the word.
std::vector<WordBoardCell*> WordBoardGrid::GetWordGridCells(const WordData& word) {
    std::vector<WordBoardCell*> cells;
    for (int r = word.BoardRowStartIndex(); r <= word.BoardRowEndIndex(); ++r) {
        for (int c = word.BoardColStartIndex(); c <= word.BoardColEndIndex(); ++c) {
            if (WordBoardCell* cell = CellAt(r, c)) {
                cells.push_back(cell);
            }
        }
    }
    return cells;
}

void WordBoardGrid::SetInteractableCells(bool enable) {
    for (WordBoardCell* cell : Cells()) {
        // A cell showing the reveal gift keeps its button as it is, whether the board is being
        // enabled or disabled.
        if (!cell->IsRevealLetterActive() && cell->btn != nullptr) {
            cell->btn->SetInteractable(enable);
        }
    }
}

void WordBoardGrid::SetLetterRevealButton(int row, int col, bool enable, bool highlight) {
    if (WordBoardCell* cell = CellAt(row, col)) {
        cell->SetLetterRevealButton(enable, highlight);
    }
}

void WordBoardGrid::SetRevealButtonCanvas(int row, int col) {
    if (WordBoardCell* cell = CellAt(row, col)) {
        cell->SetLetterRevealCanvas();
    }
}

bool WordBoardGrid::IsLetterRevealActive(int row, int col) {
    const WordBoardCell* cell = CellAt(row, col);
    return cell != nullptr && cell->IsRevealLetterActive();
}

WordBoardCell* WordBoardGrid::CellAt(int row, int col) const {
    if (row < 0 || col < 0 || row >= static_cast<int>(wordBoardCells.size())) {
        return nullptr;
    }
    // The column is checked against this row's own length; after Clear there are no rows, so every
    // position gives null.
    const std::vector<WordBoardCell*>& line = wordBoardCells[static_cast<std::size_t>(row)];
    return col < static_cast<int>(line.size()) ? line[static_cast<std::size_t>(col)] : nullptr;
}

std::vector<WordBoardCell*> WordBoardGrid::Cells() const {
    std::vector<WordBoardCell*> cells;
    for (const auto& line : wordBoardCells) {
        for (WordBoardCell* cell : line) {
            if (cell != nullptr) {
                cells.push_back(cell);
            }
        }
    }
    return cells;
}

} // namespace PTQ
