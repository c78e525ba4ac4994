/*
 * Plays the hint, fireworks and bullseye powerups on small hand-placed levels and checks letters,
 * payment and button states. A typical test calls Build, lays out a level, marks words as found
 * and then calls Start, so that the board opens with that progress. Simulated time moves through
 * app.Advance, which makes the delays exact. Hint and fireworks are paid before the use call,
 * bullseye at the pick. Results are read from the controller, the grid or list, the hub's recorded
 * signals and the counters in Preferences.
 */
#include <string>
#include <nlohmann/json.hpp>
#include <vector>
#include <gtest/gtest.h>
#include "game/core/CoinsData.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/core/UnlockState.h"
#include "tests/game/gameplay/PowerupFixture.h"

namespace PTQ {
namespace {

// Adds the two ways of paying to the fixture, because using a hint or fireworks takes no payment
// itself.
class PowerupTest : public PowerupFixture {
protected:
    // C A T . D      CAT across; COW down from its C; DOG down the last column.
    // O . . . O
    // W . . . G
    void CrossingLevel() {
        // The flag means down, and the numbers are the row and column of the first letter. CAT and
        // COW share the cell (0, 0), so finding COW also opens CAT's letter 0. DOG crosses neither
        // word.
        GridLevel(3, 5, {{"cat", false, 0, 0}, {"cow", true, 0, 0}, {"dog", true, 0, 4}});
    }
    // What the hint and fireworks buttons do before they call the controller.
    void PressWithStock(std::string_view id) { controller->DecreasePowerup(id, 1); }
    // Takes the price from the balance and adds it to the one tally that spent points to. The
    // record is read, changed and written back whole, so the other tallies keep their values. A
    // refund has to undo both parts.
    void PressWithCoins(int price, int CoinsData::*spent) {
        controller->DeductCoins(price);
        CoinsData tally = Preferences::OtherCoinsData();
        tally.*spent += price;
        Preferences::SetOtherCoinsData(tally);
    }
    int ActiveRockets() const {
        int active = 0;
        if (engine::GameObject* pool = controller->gameObject().FindChild("fireworks_particle_pool")) {
            for (engine::GameObject* rocket : pool->Children()) {
                active += rocket->ActiveSelf() ? 1 : 0;
            }
        }
        return active;
    }
};

TEST_F(PowerupTest, HintGoesToTheEarliestOpenLetterPreferringShortWords) {
    // The lowest open letter index wins, then the shorter word, then the alphabet. In the fourth
    // case ANT's letter 0 is hinted, so ANT offers index 1 while BOAT offers 0 and wins although
    // it is longer. In the last case CAT's letter 0 came with COW and letter 1 is hinted, which
    // leaves 2.
    const struct {
        const char* name;
        std::vector<PlacedWord> words;
        std::vector<std::string> found;
        std::vector<std::pair<std::string, int>> hinted;
        std::string word;
        int index;
    } cases[] = {
        // CAT's C came with COW, so its earliest open letter is 1; DOG's is 0.
        {"crossing", {{"cat", false, 0, 0}, {"cow", true, 0, 0}, {"dog", true, 0, 4}}, {"cow"}, {}, "dog", 0},
        {"shorter first", {{"ant", false, 0, 0}, {"be", false, 2, 0}}, {}, {}, "be", 0},
        {"alphabetical at one length", {{"bat", false, 0, 0}, {"ant", false, 2, 0}}, {}, {}, "ant", 0},
        {"smaller index beats word order", {{"ant", false, 0, 0}, {"boat", false, 2, 0}}, {}, {{"ant", 0}}, "boat", 0},
        {"hinted and crossed letters skipped", {{"cat", false, 0, 0}, {"cow", true, 0, 0}}, {"cow"}, {{"cat", 1}},
         "cat", 2},
    };
    Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridLevel(4, 5, c.words);
        for (const std::string& word : c.found) {
            Found(word);
        }
        for (const auto& [word, index] : c.hinted) {
            // A hint has two halves, the flag in the progress and the letter in its cell. Both are
            // set before Start, so the two agree.
            Progress().SetHintIndexUsed(word, index);
            const WordData& data = Word(word);
            const auto [row, col] = data.CellOf(index);
            Place(row, col, data, index);
        }
        Start();
        const int before = HintedLetters();
        // One hint goes in and PressWithStock takes it out again. With both flags false the stock
        // change leaves the unlock state alone, so the Normal state checked at the end comes from
        // using the hint.
        controller->IncreasePowerup("hint", 1, false, false);
        PressWithStock("hint");
        controller->UseHintPowerup();
        EXPECT_TRUE(GameConstants::isPowerupActive);
        app.Advance(1.0);
        EXPECT_EQ(HintedLetters(), before) << "the letter is written 1.1 s after the press";
        app.Advance(0.2);
        EXPECT_TRUE(Hinted(c.word, c.index));
        EXPECT_EQ(HintedLetters(), before + 1);
        EXPECT_FALSE(GameConstants::isPowerupActive);
    }
    EXPECT_EQ(Preferences::HintUnlockState(), UnlockState::Normal);
    EXPECT_EQ(Preferences::HintUsedCount(), 5);
    EXPECT_EQ(Preferences::PowerupUseCounter(), 5);
}

TEST_F(PowerupTest, HintIndexOfEachWord) {
    Build();
    CrossingLevel();
    Found("cow");
    Progress().SetHintIndexUsed("dog", 0);
    const ActiveLevel level = InPlay();
    EXPECT_EQ(controller->GetHintIndex(level, Word("cat")), 1);
    EXPECT_EQ(controller->GetHintIndex(level, Word("cow")), -1) << "found";
    EXPECT_EQ(controller->GetHintIndex(level, Word("dog")), 1) << "flag 0 is set";
    Progress().foundWords = {"COW"};
    EXPECT_EQ(controller->GetHintIndex(level, Word("cow")), -1) << "found in another case";
}

// With all words found there is no letter to give. The press is undone the way it was paid: coins
// return to the balance and leave the tally, a hint from stock returns to the stock. It counts as
// no use, so both counters stay at 0.
TEST_F(PowerupTest, HintWithNoOpenLetterHandsThePressBack) {
    Build();
    CrossingLevel();
    for (const char* word : {"cat", "cow", "dog"}) {
        Found(word);
    }
    Start();
    controller->SetCoins(100);

    PressWithCoins(50, &CoinsData::coinsSpentHint);
    ASSERT_EQ(controller->Coins(), 50);
    const int refreshes = hub.refreshes;
    controller->UseHintPowerup();
    EXPECT_FALSE(GameConstants::isPowerupActive);
    EXPECT_EQ(controller->Coins(), 100);
    EXPECT_EQ(Preferences::OtherCoinsData().coinsSpentHint, 0);
    EXPECT_GT(hub.refreshes, refreshes);

    controller->IncreasePowerup("hint", 1, false, false);
    PressWithStock("hint");
    controller->UseHintPowerup();
    EXPECT_FALSE(GameConstants::isPowerupActive);
    EXPECT_EQ(controller->HintCount(), 1);
    // Still 100, as a hint paid from stock must not be refunded in coins.
    EXPECT_EQ(controller->Coins(), 100);
    EXPECT_EQ(Preferences::HintUsedCount(), 0);
    EXPECT_EQ(Preferences::PowerupUseCounter(), 0);
}

// The uses must return before they raise the busy flag or send a button signal. The empty list
// shows that not even a lock followed by a release was sent.
TEST_F(PowerupTest, UsesOutsideAPlayableLevelDoNothing) {
    Build();
    controller->UseHintPowerup();
    controller->UseFireworkPowerup();
    controller->UseBullseyePowerup();
    EXPECT_FALSE(GameConstants::isPowerupActive);
    EXPECT_FALSE(controller->PlayerSelectingHint());
    EXPECT_TRUE(hub.gameplayButtons.empty());
}

// CAT and COW fill their cells, so just DOG's three are empty. The count of 5 is therefore cut to
// 3.
TEST_F(PowerupTest, FireworksLaunchOneRocketPerEmptyCellWhenThereAreFewerThanTheCount) {
    Build();
    CrossingLevel();
    Found("cat");
    Found("cow");
    Start();
    ASSERT_EQ(controller->NumToShowForMultiHint(), 5);
    controller->IncreasePowerup("fireworks", 1, false, false);
    PressWithStock("fireworks");
    controller->UseFireworkPowerup();
    EXPECT_TRUE(GameConstants::isPowerupActive);
    EXPECT_TRUE(controller->IsFireworkLetterRevealActive());
    ASSERT_FALSE(hub.hudInteractable.empty());
    EXPECT_FALSE(hub.hudInteractable.back()) << "back and coins wait for the last letter";

    // Rockets leave 0.4 s apart; each letter is written 2.1 s after its rocket left. The last
    // letter completes the level, whose progress goes a second later.
    const struct {
        double at;
        int letters;
        int rockets;
        bool running;
    } timeline[] = {{0.05, 0, 1, true}, {0.45, 0, 2, true}, {0.85, 0, 3, true}, {2.05, 0, 3, true},
                    {2.15, 1, 2, true}, {2.55, 2, 1, true}, {2.95, 3, 0, false}, {3.5, 3, 0, false}};
    double now = 0.0;
    for (const auto& step : timeline) {
        app.Advance(step.at - now);
        now = step.at;
        SCOPED_TRACE(step.at);
        EXPECT_EQ(HintedLetters(), step.letters);
        EXPECT_EQ(ActiveRockets(), step.rockets);
        EXPECT_EQ(controller->IsFireworkLetterRevealActive(), step.running) << "the third rocket is the last";
    }
    EXPECT_FALSE(Empty(0, 4));
    EXPECT_FALSE(Empty(1, 4));
    EXPECT_FALSE(Empty(2, 4));
    EXPECT_EQ(Preferences::FireworksUnlockState(), UnlockState::Normal);
    EXPECT_EQ(Preferences::FireworksUsedCount(), 1);
    EXPECT_EQ(Preferences::FireworksUseCounter(), 1);
    EXPECT_EQ(controller->FireworksCount(), 0);
}

// Nothing can be launched, so the powerup starts and ends within the one call and no Advance is
// needed before the checks.
TEST_F(PowerupTest, FireworksWithNoEmptyCellEndAtOnceAndHandTheCoinsBack) {
    Build();
    CrossingLevel();
    for (const char* word : {"cat", "cow", "dog"}) {
        Found(word);
    }
    Start();
    controller->SetCoins(150);
    PressWithCoins(150, &CoinsData::coinsSpentFireworks);
    controller->UseFireworkPowerup();
    EXPECT_FALSE(GameConstants::isPowerupActive);
    EXPECT_FALSE(controller->IsFireworkLetterRevealActive());
    EXPECT_EQ(hub.gameplayButtons, (std::vector<bool>{false, true}));
    EXPECT_EQ(hub.hudInteractable, std::vector<bool>{true});
    EXPECT_EQ(controller->Coins(), 150);
    EXPECT_EQ(Preferences::OtherCoinsData().coinsSpentFireworks, 0);
    EXPECT_EQ(Preferences::FireworksUsedCount(), 0);
}

// The level has eight empty cells, so it is the configured count of 0 that stops the launch. The
// stock goes from 2 to 1 at the press and back to 2. The 3 s wait is longer than the 2.1 s a
// letter needs, so a late one would show.
TEST_F(PowerupTest, FireworksWithACountOfZeroHandTheStockBack) {
    Build({{"fireworks_reveal_letters_count", 0}});
    CrossingLevel();
    Start();
    controller->IncreasePowerup("fireworks", 2, false, false);
    PressWithStock("fireworks");
    controller->UseFireworkPowerup();
    app.Advance(3.0);
    EXPECT_FALSE(GameConstants::isPowerupActive);
    EXPECT_EQ(HintedLetters(), 0);
    EXPECT_EQ(controller->FireworksCount(), 2);
    EXPECT_EQ(hub.gameplayButtons, (std::vector<bool>{false, true}));
}

TEST_F(PowerupTest, ListFireworksShowTheirLettersAtOnce) {
    Build();
    // The two words have 3 + 4 = 7 letters. One is hinted before the start and the fireworks add
    // 5, which makes 6.
    ListLevel({"now", "down"});
    Progress().SetHintIndexUsed("down", 0);
    Start();
    controller->UseFireworkPowerup();
    EXPECT_EQ(HintedLetters(), 6) << "five new letters, all at once";
    // Six of the seven letters are open, so one word is now wholly revealed and shows as found.
    EXPECT_EQ(Progress().foundWords.size(), 1u);
    int shownCells = 0;
    for (const WordBoardCell* cell : list->Cells()) {
        shownCells += cell->CurrentState != WordBoardCell::State::Blank ? 1 : 0;
    }
    EXPECT_EQ(shownCells, 6);
    EXPECT_FALSE(GameConstants::isPowerupActive);
    EXPECT_EQ(hub.gameplayButtons, (std::vector<bool>{false, true}));

    controller->UseFireworkPowerup();
    EXPECT_EQ(HintedLetters(), 7) << "only one letter was left";
}

TEST_F(PowerupTest, BullseyeIsPaidWhenTheCellIsPicked) {
    // The first case pays from stock, 2 to 1, and leaves the 500 coins alone. With no stock the
    // second pays 100 coins, which empties the balance and adds 100 to the tally.
    const struct {
        int stock;
        int coins;
        int stockAfter;
        int coinsAfter;
        int spent;
    } cases[] = {{2, 500, 1, 500, 0}, {0, 100, 0, 0, 100}};
    Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stock);
        CrossingLevel();
        Found("cow");
        Start();
        // The stock carries over from the case before, so the difference is added: 2 - 0 = 2 in
        // the first case, 0 - 1 = -1 in the second.
        controller->IncreasePowerup("bullseye", c.stock - controller->BullseyeCount(), false, false);
        controller->SetCoins(c.coins);
        Preferences::SetOtherCoinsData({});
        Preferences::SetBullseyeUsedCount(0);

        controller->UseBullseyePowerup();
        EXPECT_TRUE(controller->PlayerSelectingHint());
        EXPECT_EQ(hub.gridHighlight.back(), true);
        EXPECT_EQ(hub.gameplayButtons.back(), false);
        EXPECT_EQ(controller->GetEmptyCellPosition(), &grid->CellAt(0, 1)->gameObject().Child(0).transform());
        EXPECT_EQ(controller->BullseyeCount(), c.stock) << "nothing is paid at the press";

        // Row 2, column 4 is DOG's G, letter index 2. The letter appears between 1.0 and 1.2 s
        // after the tap; the animation flag is still up at 1.2 s and down by 2.2 s.
        grid->CellAt(2, 4)->OnClick();
        EXPECT_TRUE(controller->IsBullseyeAnimating());
        app.Advance(1.0);
        EXPECT_FALSE(Hinted("dog", 2));
        app.Advance(0.2);
        EXPECT_TRUE(Hinted("dog", 2));
        EXPECT_FALSE(controller->PlayerSelectingHint());
        EXPECT_EQ(hub.gridHighlight.back(), false);
        EXPECT_EQ(controller->BullseyeCount(), c.stockAfter);
        EXPECT_EQ(controller->Coins(), c.coinsAfter);
        EXPECT_EQ(Preferences::OtherCoinsData().coinsSpentBullseye, c.spent);
        EXPECT_EQ(Preferences::BullseyeUsedCount(), 1);
        EXPECT_EQ(Preferences::BullsEyeUnlockState(), UnlockState::Normal);
        EXPECT_TRUE(controller->IsBullseyeAnimating());
        app.Advance(1.0);
        EXPECT_FALSE(controller->IsBullseyeAnimating());
    }
}

TEST_F(PowerupTest, BullseyePickIgnoresFilledCellsAndASecondPressCancelsForFree) {
    Build();
    CrossingLevel();
    Found("cow");
    Start();
    controller->SetCoins(500);
    controller->UseBullseyePowerup();
    // (0, 0) is the C that came with COW, and (1, 2) belongs to no word. Neither tap may end the
    // pick or cost anything.
    controller->OnWordGridCellClicked(0, 0);
    controller->OnWordGridCellClicked(1, 2);
    EXPECT_TRUE(controller->PlayerSelectingHint()) << "a filled cell and a cell off every word keep the pick";
    EXPECT_FALSE(controller->IsBullseyeAnimating());

    controller->EndPlayerSelectingHint();
    EXPECT_FALSE(controller->PlayerSelectingHint());
    EXPECT_EQ(hub.gameplayButtons.back(), true);
    EXPECT_EQ(hub.gridHighlight.back(), false);
    controller->OnWordGridCellClicked(0, 4);
    app.Advance(2.5);
    EXPECT_EQ(HintedLetters(), 0) << "an empty cell tapped outside the pick reveals nothing";
    EXPECT_EQ(controller->Coins(), 500);
    EXPECT_EQ(Preferences::BullseyeUsedCount(), 0);
}

TEST_F(PowerupTest, BullseyeOnTheGiftCellTakesTheGift) {
    Build();
    CrossingLevel();
    Found("cow");
    // The gift lies on DOG's O at (1, 4). It has to be in the progress before Start, which puts it
    // on the grid.
    Progress().isLetterRevealActive = true;
    Progress().letterRevealRow = 1;
    Progress().letterRevealCol = 4;
    Start();
    ASSERT_TRUE(grid->IsLetterRevealActive(1, 4));
    controller->SetCoins(500);
    controller->UseBullseyePowerup();
    controller->OnWordGridCellClicked(1, 4);
    // The gift goes at the tap, before the letter is written, so the cell is not both gift and
    // target while the animation runs.
    EXPECT_EQ(hub.giftShown, std::vector<bool>{false});
    EXPECT_FALSE(grid->IsLetterRevealActive(1, 4));
    EXPECT_FALSE(Progress().isLetterRevealActive);
    EXPECT_FALSE(controller->AlreadyShowingLetterReveal());
    app.Advance(1.2);
    EXPECT_TRUE(Hinted("dog", 1));
    EXPECT_EQ(controller->Coins(), 400);
}

TEST_F(PowerupTest, BullseyeOnAListLevelRevealsTheTappedLetterAtOnce) {
    Build();
    ListLevel({"now", "down"});
    Start();
    controller->IncreasePowerup("bullseye", 1, false, false);
    controller->UseBullseyePowerup();
    // On a list level the row is the word's place in the list and the column the letter index, so
    // (1, 2) is the W of DOWN. The reveal needs no Advance.
    controller->OnWordGridCellClicked(1, 2);
    EXPECT_TRUE(Hinted("down", 2));
    EXPECT_EQ(controller->BullseyeCount(), 0);
    EXPECT_FALSE(controller->PlayerSelectingHint());
    controller->OnWordGridCellClicked(1, 3);
    EXPECT_FALSE(Hinted("down", 3)) << "a tap after the pick is no second pick";
}

TEST_F(PowerupTest, StocksAndTheirCounters) {
    Build();
    // The first flag decides whether the unlock state becomes Normal, the second whether the
    // purchase counter goes up. Whatever the flags, each stock ends at 0 + 3 - 1 = 2.
    const struct {
        std::string id;
        bool fromPurchase;
        bool fromShop;
    } cases[] = {{"hint", true, true}, {"fireworks", false, true}, {"bullseye", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const int refreshes = hub.refreshes;
        controller->IncreasePowerup(c.id, 3, c.fromPurchase, c.fromShop);
        controller->DecreasePowerup(c.id, 1);
        EXPECT_EQ(hub.refreshes, refreshes + 2);
    }
    EXPECT_EQ(controller->HintCount(), 2);
    EXPECT_EQ(controller->FireworksCount(), 2);
    EXPECT_EQ(controller->BullseyeCount(), 2);
    EXPECT_EQ(Preferences::HintUnlockState(), UnlockState::Normal);
    EXPECT_EQ(Preferences::FireworksUnlockState(), UnlockState::Lock);
    EXPECT_EQ(Preferences::BullsEyeUnlockState(), UnlockState::Normal);
    EXPECT_EQ(Preferences::HintPurchasedCount(), 1);
    EXPECT_EQ(Preferences::FireworksPurchasedCount(), 1);
    EXPECT_EQ(Preferences::BullseyePurchasedCount(), 0);

    const int refreshes = hub.refreshes;
    controller->IncreasePowerup("shuffle", 4, true, true);
    controller->DecreasePowerup("coins", 1);
    EXPECT_EQ(hub.refreshes, refreshes + 2) << "other ids change nothing but still refresh";
    EXPECT_EQ(controller->HintCount() + controller->FireworksCount() + controller->BullseyeCount(), 6);
}

} // namespace
} // namespace PTQ
