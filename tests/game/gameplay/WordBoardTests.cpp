/*
 * Plays board animations on a simulated clock and checks cells, coins and effects at chosen
 * moments. SetUp builds a small crossword whose words share cells, and each test triggers a reveal
 * or a shake, then calls RunTo to move the clock to a time counted from start. State is often
 * checked twice, once right after the call and again when the animation has settled, because some
 * changes happen inside the call and others wait for an effect. The controller's balance can run
 * ahead of the coin counter on screen, which waits for the flying coins.
 */
#include "game/gameplay/WordBoard.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/WordBoardGrid.h"
#include "game/gameplay/WordBoardList.h"
#include "tests/game/gameplay/WordBoardFixture.h"

namespace PTQ {
namespace {

using State = WordBoardCell::State;

// Reveals, coins and the shake as they play out on the clock, at 200 frames a second.
class WordBoardTest : public WordBoardFixture {
protected:
    void SetUp() override {
        app.SetFrameSeconds(1.0 / 200.0);
        // "cab" runs along row 0, while "cat" and "bat" run down columns 0 and 2 from its first
        // and last letters. Coins lie on letters 0 and 2 of "cat" and letter 1 of "bat", so
        // showing "cab" also pays the coin on the shared "c".
        GridLevel(3, 4, {{"cab", false, 0, 0}, {"cat", true, 0, 0, {0, 2}}, {"bat", true, 0, 2, {1}}});
        grid = &MakeBoard<WordBoardGrid>({1000, 800});
        grid->animateInCells = true;
        grid->Setup(InPlay());
        start = app.Clock().Now();
    }
    // Takes a time since start, not a duration: RunTo(0.3) followed by RunTo(0.4) advances 0.1
    // seconds. The 0.0025 is half of a 0.005 second frame, so rounding in the clock cannot cost an
    // extra frame. A time already reached runs nothing.
    void RunTo(double seconds) {
        const auto reached = [&] { return app.Clock().Now() + 0.0025 >= start + seconds; };
        ASSERT_TRUE(reached() || app.RunUntil(reached, seconds));
    }
    // Has to be called before the reveal whose coins a test wants to see in flight. Tests that
    // leave it out still see the controller's balance change.
    CoinController& AddCoinCounter() {
        engine::GameObject& hud = engine::GameObject::Create("Hud");
        CoinController& coins = hud.AddComponent<CoinController>();
        coins.coinsText = &hud.CreateChild("Counter").AddComponent<engine::Text>();
        coins.animateTo = &hud.CreateChild("Icon").transform();
        coins.animationContainer = &hud.CreateChild("Flights");
        coins.coinPrefab = engine::Template("Coin", [](engine::GameObject&) {});
        return coins;
    }

    WordBoardGrid* grid = nullptr;
    double start = 0.0;
};

TEST_F(WordBoardTest, ShakingAHorizontalWordAlternatesItsCellsUpAndDown) {
    ListLevel({"wasp"});
    WordBoardList& list = MakeBoard<WordBoardList>({1000, 800});
    list.Setup(InPlay());
    const std::vector<WordBoardCell*> cells = list.GetWordGridCells(Word("wasp"));
    // Step times count from the shake, so the origin moves here from the end of SetUp.
    start = app.Clock().Now();
    list.ShakeWord(Word("wasp"));
    // Where each step has taken the even cells; the odd ones go the other way.
    const struct {
        double at;
        float even;
    } steps[] = {{0.05, 10.0f}, {0.10, -10.0f}, {0.15, 10.0f}, {0.20, -10.0f}, {0.25, 0.0f}, {0.4, 0.0f}};
    for (const auto& step : steps) {
        RunTo(step.at);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const float expected = k % 2 == 0 ? step.even : -step.even;
            // The wide tolerance allows for a sample taken a frame or so away from the peak. The
            // resting position after the loop is compared exactly, so a shake that leaves a cell
            // slightly displaced fails.
            EXPECT_NEAR(cells[k]->transform().AnchoredPosition().y, expected, 2.5f) << "cell " << k << " at " << step.at;
            EXPECT_EQ(cells[k]->transform().AnchoredPosition().x, 0.0f);
        }
    }
    for (const WordBoardCell* cell : cells) {
        EXPECT_EQ(cell->transform().AnchoredPosition().y, 0.0f);
    }
}

// The shake runs across the word's direction: a word going down moves in x and keeps y at 0, again
// with neighbours in opposite phase.
TEST_F(WordBoardTest, AVerticalWordShakesSideways) {
    const std::vector<WordBoardCell*> cells = grid->GetWordGridCells(Word("bat"));
    grid->ShakeWord(Word("bat"));
    RunTo(0.05);
    EXPECT_NEAR(cells[0]->transform().AnchoredPosition().x, 10.0f, 2.5f);
    EXPECT_NEAR(cells[1]->transform().AnchoredPosition().x, -10.0f, 2.5f);
    EXPECT_EQ(cells[1]->transform().AnchoredPosition().y, 0.0f);
    RunTo(0.3);
    EXPECT_EQ(cells[0]->transform().AnchoredPosition().x, 0.0f);
}

TEST_F(WordBoardTest, AFoundWordGrowsInAndSettlesOnItsFinalLook) {
    const std::vector<WordBoardCell*> cells = grid->GetWordGridCells(Word("cab"));
    grid->ShowWord(Word("cab"));
    EXPECT_EQ(States(cells), std::vector<State>(3, State::Found));
    // State and balance change inside ShowWord, before a frame has run; just the look is animated.
    // The one coin is on the "c" shared with "cat".
    EXPECT_EQ(controller->Coins(), 101);
    RunTo(0.1);
    WordBoardCell& last = *cells[2];
    EXPECT_TRUE(last.letterForeground->gameObject().ActiveSelf());
    EXPECT_LT(last.letterText->GetAlpha(), 1.0f);
    EXPECT_LT(last.letterForeground->transform().LocalScale().x, 1.0f);
    RunTo(0.6);
    for (const WordBoardCell* cell : cells) {
        EXPECT_EQ(cell->letterText->GetAlpha(), 1.0f);
        EXPECT_EQ(cell->letterForeground->transform().LocalScale().x, 1.0f);
        EXPECT_EQ(cell->letterText->GetColor(), cell->foundTextColor);
    }
    EXPECT_NEAR(cells[0]->coinObject->transform().LocalScale().x, 0.0f, 1e-4f);
}

// State and coin wait together for the effect and change between 0.3 and 0.4 seconds. A hinted
// letter ends fully opaque but without the foreground that a found letter gets.
TEST_F(WordBoardTest, AHintPlaysItsEffectBeforeTheLetterAndItsCoinArrive) {
    WordBoardCell& cell = *grid->GetWordGridCells(Word("bat"))[1];
    ASSERT_TRUE(cell.HasCoin);
    grid->ShowLetterForHint(Word("bat"), 1);
    EXPECT_TRUE(cell.hintFX->IsPlaying());
    RunTo(0.3);
    EXPECT_EQ(cell.CurrentState, State::Blank);
    EXPECT_EQ(controller->Coins(), 100);
    RunTo(0.4);
    EXPECT_EQ(cell.CurrentState, State::Hint);
    EXPECT_EQ(controller->Coins(), 101);
    RunTo(1.0);
    EXPECT_EQ(cell.letterText->GetAlpha(), 1.0f);
    EXPECT_FALSE(cell.letterForeground->gameObject().ActiveSelf());
}

TEST_F(WordBoardTest, ALetterLandingDuringABullseyeStaysFoundAndPaysOnce) {
    WordBoardCell& cell = *grid->GetWordGridCells(Word("cat"))[2];
    grid->ShowLetterForBullseye(Word("cat"), 2);
    EXPECT_TRUE(cell.bullseyeFX->IsPlaying());
    RunTo(0.1);
    // Lands while the bullseye effect is still playing. The reveal that effect has pending must
    // then neither turn Found back into a hint nor pay this cell's coin again.
    grid->ShowLetter(cell, true);
    RunTo(1.5);
    EXPECT_EQ(cell.CurrentState, State::Found);
    EXPECT_TRUE(cell.letterForeground->gameObject().ActiveSelf());
    EXPECT_EQ(controller->Coins(), 101);
}

TEST_F(WordBoardTest, FillingTheGiftCellEndsTheOffer) {
    WordBoardCell& cell = *grid->GetWordGridCells(Word("cat"))[1];
    int offersEnded = 0;
    grid->OnLetterRevealCellChanged = [&] { ++offersEnded; };
    grid->SetLetterRevealButton(cell.Row, cell.Col, true, true);
    // While the offer is up, the cell sorts on its own canvas layer and takes taps. Both have to
    // be undone once the gift is used, as the last checks confirm.
    EXPECT_TRUE(cell.cellCanvas->OverrideSorting());
    EXPECT_EQ(cell.cellCanvas->SortingLayer(), "Screens");
    EXPECT_EQ(cell.cellCanvas->SortingOrder(), 2);
    EXPECT_TRUE(cell.btn->Interactable());

    grid->ShowLetterForLetterRevealFeature(Word("cat"), 1);
    // The callback fires inside the call, before the gift has finished opening, so a listener can
    // still find the cell marked active at that moment.
    EXPECT_EQ(offersEnded, 1);
    EXPECT_EQ(cell.letterRevealGiftAnim->CurrentClip(), "Open");
    RunTo(0.4);
    EXPECT_FALSE(grid->IsLetterRevealActive(cell.Row, cell.Col));
    RunTo(1.0);
    EXPECT_EQ(cell.CurrentState, State::Hint);
    EXPECT_FALSE(cell.cellCanvas->OverrideSorting());
    EXPECT_FALSE(cell.btn->Interactable());
}

TEST_F(WordBoardTest, CoinsOfAWordRevealedAtOnceFlyTogether) {
    CoinController& coins = AddCoinCounter();
    grid->ShowWord(Word("cat"));
    app.RunFrames(1);
    EXPECT_EQ(coins.FlyingCoins(), 2);
    EXPECT_EQ(controller->Coins(), 102);
    // The controller already holds 102, but the text stays empty until coins arrive.
    EXPECT_EQ(coins.coinsText->GetText(), "");
    RunTo(3.0);
    EXPECT_EQ(coins.coinsText->GetText(), "102");
}

TEST_F(WordBoardTest, LandingLettersPayTheirCoinsOneByOne) {
    CoinController& coins = AddCoinCounter();
    const std::vector<WordBoardCell*> cells = grid->GetWordGridCells(Word("cat"));
    // Letters 0 and 2 carry coins, so the middle letter leaves the balance at 101.
    const int balances[] = {101, 101, 102};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        grid->ShowLetter(*cells[i], true);
        EXPECT_EQ(controller->Coins(), balances[i]) << "letter " << i;
        RunTo(0.1 * static_cast<double>(i + 1));
    }
    // At 0.3 seconds the coin from the first letter is still in the air along with the one from
    // the third.
    EXPECT_EQ(coins.FlyingCoins(), 2);
    RunTo(3.0);
    EXPECT_EQ(coins.coinsText->GetText(), "102");
}

TEST_F(WordBoardTest, TheBoardPopsInASecondAfterSetup) {
    const WordBoardCell& cell = *grid->CellAt(0, 0);
    EXPECT_EQ(cell.transform().LocalScale().x, 0.0f);
    RunTo(0.9);
    EXPECT_EQ(cell.transform().LocalScale().x, 0.0f);
    RunTo(1.5);
    // The cell is scaled from its template size to the grid's cell size, so the final scale
    // depends on the board's dimensions and need not be 1.
    EXPECT_NEAR(cell.transform().LocalScale().x, grid->GridCellSize() / WordBoardCell::templateSize, 1e-4f);
}

} // namespace
} // namespace PTQ
