/*
 * Plays words, hints and gifts on a small crossword board and checks cell states, coin payments
 * and layout. SetUp builds one three-word level and its board; tests then change the progress,
 * preferences or level and call Setup again, which rebuilds the board from whatever is in play.
 * Coin checks compare with the fixture's starting balance of 100. The crossings matter throughout,
 * since filling a shared cell through one word also affects the other. Later tests replace the
 * small level with other sizes, languages and the largest grid on disk.
 */
#include "game/gameplay/WordBoardGrid.h"
#include <set>
#include <utility>
#include "engine/core/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "tests/game/gameplay/WordBoardFixture.h"

namespace PTQ {
namespace {

using State = WordBoardCell::State;

// Three words on a 3 x 4 board: "cab" across the top, "cat" down from its first letter and
// "bat" down from its last, so two cells are shared. "cat" pays a coin on the shared "c".
class WordBoardGridTest : public WordBoardFixture {
protected:
    void SetUp() override {
        // The rows read "CAB.", "A.A." and "T.T.", with dots for uncovered positions. The coins
        // lie on (0, 0), the first letter of "cat", and on (2, 2), the last letter of "bat".
        GridLevel(3, 4, {{"cab", false, 0, 0}, {"cat", true, 0, 0, {0}}, {"bat", true, 0, 2, {2}}});
        board = &MakeBoard<WordBoardGrid>({1000, 800});
        board->Setup(InPlay());
    }

    WordBoardGrid* board = nullptr;
};

TEST_F(WordBoardGridTest, CrossingWordsShareTheirCells) {
    // Three words of three letters make nine, less the two shared cells.
    EXPECT_EQ(board->Cells().size(), 7u);
    EXPECT_EQ(board->GetWordGridCells(Word("cab"))[0], board->GetWordGridCells(Word("cat"))[0]);
    EXPECT_EQ(board->GetWordGridCells(Word("cab"))[2], board->GetWordGridCells(Word("bat"))[0]);
    const struct {
        int row, col;
        const char* letter;
    } cells[] = {{0, 0, "C"}, {0, 1, "A"}, {0, 2, "B"}, {1, 0, "A"}, {2, 0, "T"}, {1, 2, "A"}, {2, 2, "T"}};
    for (const auto& expected : cells) {
        const WordBoardCell* cell = board->CellAt(expected.row, expected.col);
        ASSERT_NE(cell, nullptr) << expected.row << "," << expected.col;
        EXPECT_EQ(cell->letterText->GetText(), expected.letter);
        EXPECT_EQ(std::make_pair(cell->Row, cell->Col), std::make_pair(expected.row, expected.col));
        EXPECT_EQ(cell->CurrentState, State::Blank);
    }
    // Every position keeps its slot, covered or not.
    EXPECT_EQ(board->gameObject().FindChild("board_container")->ChildCount(), 12u);
    EXPECT_NE(board->gameObject().FindDescendant("cell_2_3"), nullptr);
    // Both positions are inside the board and have a slot, but no word covers them, so there is no
    // cell to return.
    EXPECT_EQ(board->CellAt(1, 1), nullptr);
    EXPECT_EQ(board->CellAt(0, 3), nullptr);
}

TEST_F(WordBoardGridTest, UncoveredPositionsIgnoreTheLetterRevealGift) {
    // (1, 1) is on the board but uncovered, while (-1, 9) is outside it altogether; both calls
    // must have no effect.
    board->SetLetterRevealButton(1, 1, true, true);
    board->SetLetterRevealButton(-1, 9, true, true);
    EXPECT_FALSE(board->IsLetterRevealActive(1, 1));
    EXPECT_FALSE(board->IsLetterRevealActive(-1, 9));
    // A covered position does accept the gift, which shows that the refusals above are about the
    // position.
    board->SetLetterRevealButton(2, 2, true, false);
    EXPECT_TRUE(board->IsLetterRevealActive(2, 2));
}

TEST_F(WordBoardGridTest, ACoinCellPaysOnceWhicheverWordFillsIt) {
    WordBoardCell& shared = *board->CellAt(0, 0);
    ASSERT_TRUE(shared.HasCoin);
    EXPECT_TRUE(shared.coinObject->ActiveSelf());
    EXPECT_FALSE(board->CellAt(0, 1)->coinObject->ActiveSelf());

    // "cab" has no coins of its own, but its first letter is the coin cell of "cat", so 100
    // becomes 101.
    board->ShowWord(Word("cab"));
    EXPECT_EQ(controller->Coins(), 101);
    board->ShowWord(Word("cat"));
    // Showing the filled cell once more, with "cat" already complete, must not pay again.
    board->ShowLetter(shared, true);
    EXPECT_EQ(controller->Coins(), 101);
    EXPECT_EQ(States(board->GetWordGridCells(Word("cat"))), (std::vector<State>{State::Found, State::Found, State::Found}));
}

TEST_F(WordBoardGridTest, AHintedCoinCellPaysWhenTheHintLandsAndNotAgain) {
    // Index 2 is the "t" of "bat", two rows below its start at (0, 2), which is the coin cell (2,
    // 2).
    board->ShowLetterForHint(Word("bat"), 2);
    EXPECT_EQ(controller->Coins(), 101);
    board->ShowWord(Word("bat"));
    EXPECT_EQ(controller->Coins(), 101);
    // The later word still turns the hinted cell into a found one, although its coin has already
    // been paid.
    EXPECT_EQ(board->CellAt(2, 2)->CurrentState, State::Found);
}

TEST_F(WordBoardGridTest, ChallengeCoinsGoToTheChallengePanel) {
    GameConstants::isChallengeModeActive = true;
    std::vector<int> raised;
    struct Listener : engine::Component {
        std::vector<int>* raised = nullptr;
        void OnCoins(GameEvents::Rectangle, int coins) { raised->push_back(coins); }
    };
    Listener& listener = engine::GameObject::Create("Panel").AddComponent<Listener>();
    // Set before the listener is registered, because OnCoins writes through this pointer.
    listener.raised = &raised;
    GameEvents::OnAddChallengeCoins.Add(&listener, &Listener::OnCoins);

    board->ShowWord(Word("cat"));
    board->ShowWord(Word("bat"));
    // The player's balance stays put in challenge mode. The two coins are counted in
    // challengeLevelCoins and announced as two separate events of one coin each.
    EXPECT_EQ(controller->Coins(), 100);
    EXPECT_EQ(GameConstants::challengeLevelCoins, 2);
    EXPECT_EQ(raised, (std::vector<int>{1, 1}));
}

TEST_F(WordBoardGridTest, ClaimedAndReplayedCoinsAreNotShown) {
    // The claim is for letter 0 of "cat", so after the rebuild the coin at (0, 0) is gone while
    // the one at (2, 2) remains.
    progress.ClaimCoin(Word("cat"), 0);
    board->Setup(InPlay());
    EXPECT_FALSE(board->CellAt(0, 0)->HasCoin);
    EXPECT_TRUE(board->CellAt(2, 2)->HasCoin);

    // The level in play is number 5, so marking 5 as completed turns it into a replay, and no cell
    // offers a coin.
    controller->SetLastCompletedLevelNumber(5);
    board->Setup(InPlay());
    for (const WordBoardCell* cell : board->Cells()) {
        EXPECT_FALSE(cell->HasCoin);
        EXPECT_FALSE(cell->coinObject->ActiveSelf());
    }
}

TEST_F(WordBoardGridTest, SavedProgressReturnsAtOnceWithoutCoins) {
    progress.foundWords.push_back("cat");
    // Letter 1 of "bat" was hinted in the saved game, so that cell returns as Hint and its
    // neighbours stay Blank.
    progress.SetHintIndexUsed("bat", 1);
    // Animation is switched on, yet no time is advanced before the checks: restored cells must
    // have their final state as soon as Setup returns.
    board->animateInCells = true;
    board->Setup(InPlay());
    EXPECT_EQ(States(board->GetWordGridCells(Word("cat"))), (std::vector<State>{State::Found, State::Found, State::Found}));
    EXPECT_EQ(States(board->GetWordGridCells(Word("bat"))), (std::vector<State>{State::Blank, State::Hint, State::Blank}));
    EXPECT_TRUE(board->CellAt(0, 0)->letterForeground->gameObject().ActiveSelf());
    // Restoring "cat" fills the coin cell at (0, 0), but a restored word pays nothing.
    EXPECT_EQ(controller->Coins(), 100);
}

TEST_F(WordBoardGridTest, TheTutorialStartsInactiveAndHighlightsOneWord) {
    Preferences::SetIsTutorialCompleted(false);
    board->Setup(InPlay());
    for (const WordBoardCell* cell : board->Cells()) {
        EXPECT_EQ(cell->CurrentState, State::Inactive);
    }
    board->HighlightCurrentWordCells(Word("cab"));
    // The first letter of "cat" belongs to "cab" as well, so it is lit with that word while the
    // other two stay Inactive.
    EXPECT_EQ(States(board->GetWordGridCells(Word("cat"))), (std::vector<State>{State::Blank, State::Inactive, State::Inactive}));
    // An Inactive coin cell pays nothing.
    board->ShowLetter(*board->CellAt(2, 2), true);
    EXPECT_EQ(controller->Coins(), 100);

    // A word found earlier in the tutorial stays on at half strength while the next is taught.
    board->ShowWord(Word("cab"), false, false);
    board->HideAllCells();
    // This is the middle letter of "cab", which no other word uses, so its look comes from that
    // word alone.
    const WordBoardCell& earlier = *board->CellAt(0, 1);
    EXPECT_TRUE(earlier.isAlreadyFound);
    EXPECT_TRUE(earlier.letterForeground->gameObject().ActiveSelf());
    EXPECT_NEAR(earlier.letterForeground->GetAlpha(), 0.5f, 0.01f);
    EXPECT_NEAR(earlier.letterText->GetAlpha(), 0.5f, 0.01f);
    // The second letter of "cat" was not part of the found word and is not marked.
    EXPECT_FALSE(board->CellAt(1, 0)->isAlreadyFound);

    board->ActivateAllCells();
    // All seven cells become Found, including those of words that were not spelled, and the
    // balance stays at 100.
    EXPECT_EQ(States(board->Cells()), std::vector<State>(7, State::Found));
    EXPECT_EQ(earlier.letterForeground->GetAlpha(), 1.0f);
    EXPECT_EQ(controller->Coins(), 100);
}

TEST_F(WordBoardGridTest, InteractionLeavesTheGiftCellAlone) {
    board->SetLetterRevealButton(0, 1, true, true);
    board->SetInteractableCells(false);
    // The gift cell still takes taps after the others are switched off, so the player can use the
    // gift while the rest of the board is locked.
    EXPECT_TRUE(board->CellAt(0, 1)->btn->Interactable());
    EXPECT_FALSE(board->CellAt(0, 0)->btn->Interactable());
    board->SetInteractableCells(true);
    EXPECT_TRUE(board->CellAt(2, 0)->btn->Interactable());
}

TEST_F(WordBoardGridTest, CellsFitTheBoardUpToTheCap) {
    // The expected sizes fit a gap of 10 between cells. For 1000 x 600 with 5 rows the height
    // decides: (600 - 4 * 10) / 5 = 112, while the width would allow 242.5. Twelve cells in 1000
    // give (1000 - 11 * 10) / 12 = 74.1666. At 3000 the formula gives 592, and the cap holds it at
    // 200.
    const struct {
        engine::Vec2 board;
        int rows, cols;
        float cell;
    } cases[] = {{{1000, 600}, 5, 4, 112.0f}, {{3000, 3000}, 5, 4, 200.0f}, {{1000, 1000}, 12, 12, 74.1666f}};
    for (const auto& c : cases) {
        GridLevel(c.rows, c.cols, {{"cab", false, 0, 0}});
        WordBoardGrid& sized = MakeBoard<WordBoardGrid>(c.board);
        sized.Setup(InPlay());
        EXPECT_NEAR(sized.GridCellSize(), c.cell, 0.01f) << c.rows << "x" << c.cols;
        // A cell is resized by scaling its template, so the scale is the wanted size divided by
        // templateSize.
        EXPECT_NEAR(sized.CellAt(0, 0)->scale.x, c.cell / WordBoardCell::templateSize, 1e-4f);
    }
}

TEST_F(WordBoardGridTest, ARejectedLevelBuildsNothing) {
    engine::LogCapture log;
    // "bat" starts at column 1 and runs across to column 3, but the columns of this board end at
    // 2, so the level is rejected.
    GridLevel(3, 3, {{"cab", false, 0, 0}, {"bat", false, 2, 1}});
    ASSERT_TRUE(levelData.IsRejected());
    board->Setup(InPlay());
    // SetUp had already built seven cells in twelve slots, so this also shows that a rejected
    // level clears the previous board.
    EXPECT_TRUE(board->Cells().empty());
    EXPECT_EQ(board->gameObject().FindChild("board_container")->ChildCount(), 0u);
    EXPECT_TRUE(log.Contains("[WordBoardGrid]"));
}

TEST_F(WordBoardGridTest, LettersAreUpperCasedByTheLevelsLanguage) {
    const struct {
        const char* language;
        const char* word;
        std::vector<std::string> letters;
    } cases[] = {{"en", "fix", {"F", "I", "X"}}, {"ru", "ёлка", {"Ё", "Л", "К", "А"}}, {"pt", "pão", {"P", "Ã", "O"}}};
    for (const auto& c : cases) {
        // One row of four fits the longest word here. Several letters take more than one byte, as
        // in "pão" with three letters in four bytes, so cells must follow letters and not bytes.
        GridLevel(1, 4, {{c.word, false, 0, 0}}, c.language);
        board->Setup(InPlay());
        std::vector<std::string> shown;
        for (const WordBoardCell* cell : board->GetWordGridCells(Word(c.word))) {
            shown.push_back(cell->letterText->GetText());
        }
        EXPECT_EQ(shown, c.letters) << c.word;
    }
}

TEST_F(WordBoardGridTest, TheLargestShippedLevelGetsOneCellPerCoveredPosition) {
    LevelData level = LevelData::FromFile(LargestGridLevel("ru"), "ru");
    ASSERT_GE(level.BoardRows() * level.BoardCols(), 100);
    // A set counts a position where words cross once, just as the board gives it one cell.
    std::set<std::pair<int, int>> covered;
    for (const WordData& word : level.Words()) {
        // Both end indices are inclusive. A word lies along one direction, so one of the two loops
        // runs a single time.
        for (int r = word.BoardRowStartIndex(); r <= word.BoardRowEndIndex(); ++r) {
            for (int c = word.BoardColStartIndex(); c <= word.BoardColEndIndex(); ++c) {
                covered.insert({r, c});
            }
        }
    }
    // The level is moved from here on, so the covered positions had to be collected first and the
    // checks below read levelData.
    Adopt(std::move(level));
    board->Setup(InPlay());
    EXPECT_EQ(board->Cells().size(), covered.size());
    EXPECT_EQ(board->gameObject().FindChild("board_container")->ChildCount(),
              static_cast<std::size_t>(levelData.BoardRows() * levelData.BoardCols()));
    for (const WordData& word : levelData.Words()) {
        // A shared cell is listed under both of its words, so a word's list is as long as the word
        // even though the board has fewer cells than letters.
        EXPECT_EQ(board->GetWordGridCells(word).size(), word.LetterCount()) << word.Word();
    }
}

} // namespace
} // namespace PTQ
