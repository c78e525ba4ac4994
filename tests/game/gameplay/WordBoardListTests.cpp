/*
 * Checks a board that shows its words as rows in columns: how many rows each column gets, what the
 * cells know about their word, how taps are reported and when coins are paid. SetUp creates the
 * board before a test lists its words, and Setup then builds the cells from that level. A test
 * therefore lists its words first, calls Setup next and inspects the cells last.
 */
#include "game/gameplay/WordBoardList.h"
#include <fmt/format.h>
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameController.h"
#include "tests/game/gameplay/WordBoardFixture.h"

namespace PTQ {
namespace {

using State = WordBoardCell::State;

class WordBoardListTest : public WordBoardFixture {
protected:
    void SetUp() override { board = &MakeBoard<WordBoardList>({1000, 800}); }

    // The two-digit index keeps each word at three letters for counts up to 100, and the cell
    // total of 3 * words relies on that.
    static std::vector<std::string> Words(int count) {
        std::vector<std::string> words;
        for (int i = 0; i < count; ++i) {
            words.push_back(fmt::format("w{:02}", i));
        }
        return words;
    }
    // The number of rows in each column of the board as built.
    std::vector<int> BuiltColumns() const {
        std::vector<int> columns;
        for (const engine::GameObject* column : board->BoardContainer()->Children()) {
            columns.push_back(static_cast<int>(column->ChildCount()));
        }
        return columns;
    }

    WordBoardList* board = nullptr;
};

// Up to five words stay in one column, six to ten take two, and the larger counts here take three.
// Rows left over go to the first columns: 16 words over three columns give 5 each with 1 left,
// hence 6, 5, 5.
TEST_F(WordBoardListTest, WordsSpreadOverUpToThreeColumnsShortestFirst) {
    const struct {
        int words;
        std::vector<int> columns;
    } cases[] = {{0, {}},          {1, {1}},          {4, {4}},           {5, {5}},          {6, {3, 3}},
                 {7, {4, 3}},      {10, {5, 5}},      {11, {4, 4, 3}},    {15, {5, 5, 5}},   {16, {6, 5, 5}},
                 {22, {8, 7, 7}}};
    for (const auto& c : cases) {
        EXPECT_EQ(board->ColumnSizes(c.words), c.columns) << c.words << " words";
        ListLevel(Words(c.words));
        board->Setup(InPlay());
        EXPECT_EQ(BuiltColumns(), c.columns) << c.words << " words";
        EXPECT_EQ(board->Cells().size(), static_cast<std::size_t>(3 * c.words));
    }
}

TEST_F(WordBoardListTest, CellsKnowTheirWordAndLetterAndReportTaps) {
    ListLevel({"ant", "bee", "wasp"});
    board->Setup(InPlay());
    std::vector<std::pair<int, int>> taps;
    board->OnWordBoardCellClicked = [&](int row, int col) { taps.emplace_back(row, col); };
    board->SetInteractableCells(true);
    const std::vector<WordBoardCell*> wasp = board->GetWordGridCells(Word("wasp"));
    ASSERT_EQ(wasp.size(), 4u);
    EXPECT_EQ(wasp[3]->letterText->GetText(), "P");
    EXPECT_TRUE(wasp[3]->btn->Interactable());
    wasp[3]->btn->onClick.Invoke();
    board->GetWordGridCells(Word("ant"))[0]->btn->onClick.Invoke();
    // The row is the word's place in the list and the column is the letter's index, so the last
    // letter of "wasp" reports 2, 3.
    EXPECT_EQ(taps, (std::vector<std::pair<int, int>>{{2, 3}, {0, 0}}));
}

TEST_F(WordBoardListTest, EveryLetterOfACoinWordPaysOnceEvenOnAReplay) {
    for (const int lastCompleted : {4, 5}) {
        controller->SetLastCompletedLevelNumber(lastCompleted);
        controller->SetCoins(100);
        ListLevel({"ant", "bee", "wasp"}, "wasp");
        progress.ClaimCoin(Word("wasp"), 0);
        board->Setup(InPlay());
        for (const WordBoardCell* cell : board->Cells()) {
            EXPECT_EQ(cell->HasCoin, cell->Row == 2);
            EXPECT_EQ(cell->coinObject->ActiveSelf(), cell->Row == 2);
        }
        board->ShowLetterForHint(Word("wasp"), 1);
        board->ShowWord(Word("wasp"));
        board->ShowWord(Word("wasp"));
        // The claim recorded for letter 0 before Setup takes no coin off its cell. The balance is
        // 100 plus four letters, and the second ShowWord adds nothing.
        EXPECT_EQ(controller->Coins(), 104) << "last completed " << lastCompleted;
    }
}

TEST_F(WordBoardListTest, ClearForgetsEveryCell) {
    ListLevel({"ant", "bee"});
    board->Setup(InPlay());
    board->Clear();
    EXPECT_TRUE(board->Cells().empty());
    EXPECT_TRUE(board->GetWordGridCells(Word("ant")).empty());
    EXPECT_EQ(board->BoardContainer()->ChildCount(), 0u);
    // The letter-reveal gift never shows on a list.
    EXPECT_FALSE(board->IsLetterRevealActive(0, 0));
}

} // namespace
} // namespace PTQ
