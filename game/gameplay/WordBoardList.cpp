/*
 * Lays out a level's words as rows of letter cells, with the rows divided over several columns.
 * Setup returns the old objects to their pools, asks ColumnSizes for the division and fills one
 * column after another through CreateWordCells. The objects nest as board, column, row, holder and
 * cell, each level below the board with its own pool. Every cell is recorded twice: under its
 * word's text for word lookups, and in one flat list for operations on the whole board.
 */
#include "game/gameplay/WordBoardList.h"
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/LevelData.h"
#include "game/ui/ScaleToFit.h"
#include "game/ui/UIAnimation.h"

namespace PTQ {

namespace {
constexpr int kInitialPoolSize = 10;
} // namespace

// Runs its body once, with the container pointer as the mark. The spacing fields are read here, so
// changing them afterwards doesn't affect a board already built.
void WordBoardList::Initialize() {
    if (boardContainer != nullptr) {
        return;
    }
    wordBoardCells.clear();
    const float rowSpacing = static_cast<float>(spaceBetweenRows);
    // The spacing is captured by value because the template can outlive this local variable.
    const engine::Template column("column_container_template", [rowSpacing](engine::GameObject& root) {
        engine::VerticalLayoutGroup& group = root.AddComponent<engine::VerticalLayoutGroup>();
        group.spacing = rowSpacing;
        group.controlChildWidth = true;
        group.controlChildHeight = true;
    });
    const float letterSpacing = static_cast<float>(spaceBetweenLetters);
    const engine::Template row("row_container_template", [letterSpacing](engine::GameObject& root) {
        root.AddComponent<engine::HorizontalLayoutGroup>().spacing = letterSpacing;
    });
    const engine::Template holder("cell_template", [](engine::GameObject&) {});

    engine::GameObject& pools = ObjectPool::CreatePoolContainer(&gameObject(), "pool_container");
    wordBoardCellPool = std::make_unique<ObjectPool>(wordBoardCellPrefab, kInitialPoolSize, &pools);
    columnContainerPool = std::make_unique<ObjectPool>(column, kInitialPoolSize, &pools);
    rowContainerPool = std::make_unique<ObjectPool>(row, kInitialPoolSize, &pools);
    cellContainerPool = std::make_unique<ObjectPool>(holder, kInitialPoolSize, &pools);

    boardContainer = &gameObject().CreateChild("board_container");
    boardContainer->AddComponent<ScaleToFit>();
    engine::HorizontalLayoutGroup& columns = boardContainer->AddComponent<engine::HorizontalLayoutGroup>();
    columns.spacing = static_cast<float>(spaceBetweenColumns);
    columns.controlChildWidth = true;
    columns.controlChildHeight = true;
    columns.childForceExpandWidth = true;
    columns.childForceExpandHeight = true;
    engine::ContentSizeFitter& fitter = boardContainer->AddComponent<engine::ContentSizeFitter>();
    fitter.horizontalFit = engine::ContentSizeFitter::Fit::PreferredSize;
    fitter.verticalFit = engine::ContentSizeFitter::Fit::PreferredSize;
}

// Splits the words as evenly as possible, the sizes differing by one at most. With 3 columns at
// most and 5 words preferred, 11 words give 4, 4, 3. The early return also keeps zero out of the
// divisions below.
std::vector<int> WordBoardList::ColumnSizes(int wordCount) const {
    if (wordCount <= 0 || maxNumberOfColumns <= 0 || preferredWordsPerColumn <= 0) {
        return {};
    }
    // Rounds up: 11 words need (11 + 4) / 5 = 3 columns. The cap wins over the preferred height,
    // so 17 words would need 4 columns but get 3, holding 6, 6 and 5. The result is never more
    // than the word count, so no column is empty.
    const int columns = std::min(maxNumberOfColumns, (wordCount + preferredWordsPerColumn - 1) / preferredWordsPerColumn);
    const int base = wordCount / columns;
    int extra = wordCount - base * columns;
    std::vector<int> sizes;
    for (int c = 0; c < columns; ++c) {
        sizes.push_back(extra > 0 ? base + 1 : base);
        extra = std::max(extra - 1, 0);
    }
    return sizes;
}

void WordBoardList::Setup(const ActiveLevel& level) {
    Initialize();
    Clear();
    const LevelData* found = level.Level();
    if (found == nullptr) {
        return;
    }
    const LevelData& data = *found;
    language = data.Language();
    const std::vector<WordData>& words = data.Words();
    int wordIndex = 0;
    // The sizes add up to the word count, so the running index stays within the list. It carries
    // on from one column to the next, and words are taken in the level's order.
    for (const int size : ColumnSizes(static_cast<int>(words.size()))) {
        engine::GameObject& column = columnContainerPool->GetObject(*boardContainer);
        for (int k = 0; k < size; ++k, ++wordIndex) {
            engine::GameObject& row = rowContainerPool->GetObject(column);
            CreateWordCells(words[static_cast<std::size_t>(wordIndex)], wordIndex, row);
        }
    }
    ShowFoundWords(level);
}

// Fills one row with the word's letters in order, so entry i of the word's list is the cell of
// letter i.
void WordBoardList::CreateWordCells(const WordData& word, int wordIndex, engine::GameObject& row) {
    std::vector<WordBoardCell*>& cells = wordBoardCells[word.Word()];
    cells.clear();
    for (std::size_t i = 0; i < word.LetterCount(); ++i) {
        engine::GameObject& holder = cellContainerPool->GetObject(row);
        engine::GameObject& object = wordBoardCellPool->GetObject(holder);
        // The row arranges the holders, not the cells, so each holder needs the size of its cell.
        // The cell has to be fetched first for that size to be known.
        holder.transform().SetSizeDelta(object.transform().SizeDelta());
        WordBoardCell& cell = *object.GetComponent<WordBoardCell>();
        // A cell handed back in the middle of a shake must come back at rest.
        UIAnimation::DestroyAllAnimations(object);
        object.transform().SetAnchoredPosition({0.0f, 0.0f});
        cell.ClearData();
        if (cell.letterText != nullptr) {
            cell.letterText->SetText(DisplayLetter(word, i));
        }
        cell.SetState(State::Blank);
        // Coins are decided per word here: either all of its letters carry one or none does.
        cell.HasCoin = word.AwardCoins();
        if (cell.coinObject != nullptr) {
            cell.coinObject->SetActive(cell.HasCoin);
        }
        if (cell.letterText != nullptr) {
            UIAnimation::DestroyAllAnimations(cell.letterText->gameObject());
        }
        if (cell.letterForeground != nullptr) {
            UIAnimation::DestroyAllAnimations(cell.letterForeground->gameObject());
        }
        // The handler is set again on each reuse, together with the word and letter index below.
        // Row counts through all columns: with sizes 4, 4, 3 the first word of the second column
        // has Row 4.
        cell.OnCellClicked = CellTapForwarder();
        cell.Row = wordIndex;
        cell.Col = static_cast<int>(i);
        cells.push_back(&cell);
        wordBoardList.push_back(&cell);
    }
}

// Objects are returned from the innermost to the outermost, so a container goes back after its
// contents. Pools are still null before Initialize, hence the check. Both records are dropped as
// well, since their pointers now refer to pooled cells.
void WordBoardList::Clear() {
    StopCellRoutines();
    for (ObjectPool* pool : {wordBoardCellPool.get(), cellContainerPool.get(), rowContainerPool.get(),
                             columnContainerPool.get()}) {
        if (pool != nullptr) {
            pool->ReturnAllObjectsToPool();
        }
    }
    wordBoardCells.clear();
    wordBoardList.clear();
}

// Looks the word up by its exact text and returns a copy of the list, which is empty for a word
// not on the board.
std::vector<WordBoardCell*> WordBoardList::GetWordGridCells(const WordData& word) {
    const auto found = wordBoardCells.find(word.Word());
    return found != wordBoardCells.end() ? found->second : std::vector<WordBoardCell*>{};
}

// Applies to all cells without exception, as this layout has no reveal gift whose button would
// need to be left alone.
void WordBoardList::SetInteractableCells(bool enable) {
    for (WordBoardCell* cell : wordBoardList) {
        if (cell->btn != nullptr) {
            cell->btn->SetInteractable(enable);
        }
    }
}

} // namespace PTQ
