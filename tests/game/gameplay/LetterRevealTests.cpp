/*
 * Checks when the letter-reveal gift appears on the board, which cell it takes, how it survives in
 * saved progress and what a tap on it does. A test builds the game with optional settings, lays
 * out a level, marks words found or saves a gift, and then calls Start, which puts a saved gift
 * back on the grid. Wrong words or a direct call to the controller bring a new gift. The tests
 * then compare three records of it: the saved progress, the grid's button and the controller's own
 * answer.
 */
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>
#include <gtest/gtest.h>
#include "game/core/GameConstants.h"
#include "tests/game/gameplay/PowerupFixture.h"

namespace PTQ {
namespace {

class LetterRevealTest : public PowerupFixture {
protected:
    // C A T . D      CAT across; COW down from its C; DOG down the last column.
    // O . . . O
    // W . . . G
    void CrossingLevel() {
        // In a placed word the flag is true for down, and the start row and column follow it, so
        // {"dog", true, 0, 4} fills (0,4), (1,4) and (2,4).
        GridLevel(3, 5, {{"cat", false, 0, 0}, {"cow", true, 0, 0}, {"dog", true, 0, 4}});
    }
    // A word spelled on the wheel that is neither on the board nor in the dictionary.
    void SpellWrongWord() { controller->OnWordSelected("qzx"); }
    // Row first, then column; (-1, -1) stands for no gift.
    std::pair<int, int> Gift() const { return {Progress().letterRevealRow, Progress().letterRevealCol}; }
    // Writes the saved progress only, so it has to come before Start, which reads the progress and
    // decides whether the gift goes back on the grid.
    void SaveGiftAt(int row, int col) {
        Progress().isLetterRevealActive = true;
        Progress().letterRevealRow = row;
        Progress().letterRevealCol = col;
    }
};

// The count of wrong words starts again at zero when a gift appears. The call before the loop
// leaves it at one, so the two calls inside a round make it two (no gift yet) and three (gift). In
// round three the limit of two gifts is used up, so the third wrong word brings nothing and the
// shown counter stays at 2.
TEST_F(LetterRevealTest, ThirdWrongWordShowsAGiftAndTwoIsTheMostPerLevel) {
    Build();
    CrossingLevel();
    Start();
    SpellWrongWord();
    for (int gift = 1; gift <= 3; ++gift) {
        SCOPED_TRACE(gift);
        SpellWrongWord();
        EXPECT_FALSE(Progress().isLetterRevealActive) << "two wrong words are not enough";
        SpellWrongWord();
        EXPECT_EQ(Progress().isLetterRevealActive, gift <= 2);
        EXPECT_EQ(Progress().letterRevealShownCounter, std::min(gift, 2));
        if (Progress().isLetterRevealActive) {
            const auto [row, col] = Gift();
            EXPECT_TRUE(grid->IsLetterRevealActive(row, col));
            EXPECT_EQ(controller->IncorrectCounter(), 0);
            // Any letter landing on the gift's cell ends the gift.
            int letter = 0;
            grid->ShowLetterForHint(*Level().GetLevelWordData(row, col, letter), letter);
            EXPECT_FALSE(controller->AlreadyShowingLetterReveal());
            // Cleared by hand so that the next round's check for an inactive gift starts from
            // false.
            Progress().isLetterRevealActive = false;
        }
        // Leaves the count at one for the next round, the same state the call before the loop gave
        // the first round.
        SpellWrongWord();
    }
    EXPECT_FALSE(controller->ShouldShowLetterRevealFeature());
    EXPECT_EQ(hub.giftShown, (std::vector<bool>{true, true}));
}

// Lengths are compared as distinct values: 3, 4, 4 and 6 give 6 as the greatest and 4 as the
// second, which leaves lion and dove. Dove wins although it is placed later, and apple wins over
// lemon and grape in the same way; both come first in the alphabet. With a single length left,
// that length is used.
TEST_F(LetterRevealTest, GiftGoesOnTheFirstUnfoundWordOfTheSecondGreatestLength) {
    const struct {
        const char* name;
        std::vector<PlacedWord> words;
        std::vector<std::string> found;
        std::string target;
    } cases[] = {
        {"lengths 3 4 4 6",
         {{"cat", false, 0, 0}, {"lion", false, 2, 0}, {"dove", false, 4, 0}, {"monkey", false, 6, 0}}, {}, "dove"},
        {"all of one length", {{"lemon", false, 0, 0}, {"grape", false, 2, 0}, {"apple", false, 4, 0}}, {}, "apple"},
        {"found words left out",
         {{"cat", false, 0, 0}, {"lion", false, 2, 0}, {"dove", false, 4, 0}, {"monkey", false, 6, 0}}, {"dove"},
         "lion"},
        {"one word left", {{"cat", false, 0, 0}, {"monkey", false, 2, 0}}, {"cat"}, "monkey"},
    };
    Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridLevel(7, 6, c.words);
        for (const std::string& word : c.found) {
            Found(word);
        }
        Start();
        controller->ShowLetterRevealFeature();
        ASSERT_TRUE(Progress().isLetterRevealActive);
        const auto [row, col] = Gift();
        // The row alone identifies the word, because the words of these levels all run across on
        // rows of their own.
        EXPECT_EQ(row, Word(c.target).BoardRowStartIndex());
        EXPECT_TRUE(grid->IsLetterRevealActive(row, col));
        EXPECT_TRUE(controller->AlreadyShowingLetterReveal());
        EXPECT_EQ(Progress().letterRevealShownCounter, 1);
    }
    EXPECT_EQ(hub.analytics.back(), "letter_reveal_appear:5");
}

// Ale fills column 0 of apple and pie fills column 2, which leaves columns 1, 3 and 4. An even
// draw gives each about 100 of the 300 gifts with a standard deviation near 8, so the limits of 70
// and 130 lie more than three deviations out and still catch a draw that favours one cell.
TEST_F(LetterRevealTest, GiftCellIsDrawnEvenlyAmongTheWordsEmptyCells) {
    Build();
    // APPLE across with its first and third letters already crossed by ALE and PIE.
    GridLevel(3, 5, {{"apple", false, 0, 0}, {"ale", true, 0, 0}, {"pie", true, 0, 2}});
    Found("ale");
    Found("pie");
    Start();
    std::map<int, int> draws;
    for (int i = 0; i < 300; ++i) {
        controller->ShowLetterRevealFeature();
        ASSERT_EQ(Progress().letterRevealRow, 0);
        ++draws[Progress().letterRevealCol];
        // The button is switched off before the next draw, so that a round does not begin with the
        // last gift still on the grid.
        grid->SetLetterRevealButton(0, Progress().letterRevealCol, false, false);
    }
    EXPECT_EQ(draws.size(), 3u);
    for (const int col : {1, 3, 4}) {
        EXPECT_GT(draws[col], 70) << "column " << col;
        EXPECT_LT(draws[col], 130) << "column " << col;
    }
}

// The three down words cross ape at columns 0, 1 and 2, so its cells are all filled although ape
// itself was never found. It is still the target word, but there is no cell to draw, and neither
// the progress nor the hub hears of a gift.
TEST_F(LetterRevealTest, TargetWordWithNoEmptyCellGetsNoGift) {
    Build();
    GridLevel(3, 5, {{"ape", false, 0, 0}, {"ale", true, 0, 0}, {"pie", true, 0, 1}, {"eel", true, 0, 2}});
    Found("ale");
    Found("pie");
    Found("eel");
    Start();
    controller->ShowLetterRevealFeature();
    EXPECT_FALSE(Progress().isLetterRevealActive);
    EXPECT_TRUE(hub.giftShown.empty());
}

TEST_F(LetterRevealTest, FillingTheGiftsCellEndsTheGift) {
    Build();
    CrossingLevel();
    Found("cow");
    Start();
    controller->ShowLetterRevealFeature();
    ASSERT_TRUE(controller->AlreadyShowingLetterReveal());
    const auto [row, col] = Gift();
    int letter = 0;
    // The lookup returns the word that covers the cell and sets letter to the cell's index within
    // that word, the pair ShowLetterForHint needs to fill exactly that cell.
    const WordData* word = Level().GetLevelWordData(row, col, letter);
    grid->ShowLetterForHint(*word, letter);
    EXPECT_FALSE(controller->AlreadyShowingLetterReveal());
    EXPECT_FALSE(grid->IsLetterRevealActive(row, col));
    EXPECT_EQ(controller->IncorrectCounter(), 0);
}

// The general unlock level of 9 is out of reach here, so a gift can only come from challengeData,
// whose limit of one replaces the usual count per level.
TEST_F(LetterRevealTest, ChallengeLevelsCountTheirOwnGifts) {
    Build({{"letter_reveal_feature",
            {{"unlockLevel", 9}, {"challengeData", {{"shouldEnable", true}, {"countPerLevel", 1}, {"incorrectWordNum", 2}}}}}});
    GameConstants::isChallengeModeActive = true;
    CrossingLevel();
    Start();
    EXPECT_TRUE(controller->ShouldShowLetterRevealFeature()) << "the unlock level is not for challenges";
    controller->ShowLetterRevealFeature();
    const auto [row, col] = Gift();
    grid->CellAt(row, col)->OnClick();
    // Both timer events have arrived by the time the click returns, with no frame run in between:
    // true when the clock stops for the ad and false when it goes on.
    EXPECT_EQ(hub.challengeTimerPaused, (std::vector<bool>{true, false})) << "the clock waits for the ad";
    EXPECT_FALSE(GameConstants::ChallengeRewardedVideoStarted);
    controller->CheckAndShowLetterRevealFeature();
    EXPECT_FALSE(controller->ShouldShowLetterRevealFeature()) << "one gift per challenge level";
}

// The unlock level of 1 would allow the aid in an ordinary level, so it is the absence of
// challengeData that turns it off.
TEST_F(LetterRevealTest, ChallengeLevelsGetNoGiftWithoutTheirData) {
    Build({{"letter_reveal_feature", {{"unlockLevel", 1}, {"countPerLevel", 2}, {"incorrectWordNum", 3}}}});
    GameConstants::isChallengeModeActive = true;
    CrossingLevel();
    Start();
    EXPECT_FALSE(controller->ShouldShowLetterRevealFeature());
}

TEST_F(LetterRevealTest, ListLevelsNeverGetAGift) {
    Build();
    ListLevel({"now", "down"});
    Start();
    controller->ShowLetterRevealFeature();
    EXPECT_FALSE(Progress().isLetterRevealActive);
    EXPECT_FALSE(controller->AlreadyShowingLetterReveal());
}

// Dog's middle letter at (1,4) is the one valid place among the cases. Cat has filled (0,1), (1,2)
// lies between the words, and the last two are outside the 3 by 5 grid, where the grid must answer
// false and not fail. A gift that can't be restored is also wiped from the progress, so it is not
// tried again at the next entry.
TEST_F(LetterRevealTest, SavedGiftComesBackOnlyOnAnEmptyCellOfTheLevel) {
    const struct {
        const char* name;
        int row;
        int col;
        bool restored;
    } cases[] = {{"empty cell", 1, 4, true}, {"filled by a found word", 0, 1, false},
                 {"no word there", 1, 2, false}, {"off the grid", 9, 9, false}, {"none", -1, 4, false}};
    Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CrossingLevel();
        Found("cat");
        SaveGiftAt(c.row, c.col);
        Start();
        EXPECT_EQ(controller->AlreadyShowingLetterReveal(), c.restored);
        EXPECT_EQ(Progress().isLetterRevealActive, c.restored);
        EXPECT_EQ(grid->IsLetterRevealActive(c.row, c.col), c.restored);
        if (!c.restored) {
            EXPECT_EQ(Gift(), std::make_pair(-1, -1));
        }
    }
}

// The tag covers the level in play and stops new gifts, yet a gift already saved is kept. An unmet
// unlock level is stricter: there the same saved gift stays off the grid.
TEST_F(LetterRevealTest, TagThatTurnsTheAidOffStillBringsBackASavedGift) {
    Build({{"level_diff_tag_data", {{"data", {{{"tagName", "hard"}, {"tagID", "diff_tag_1"}, {"levels", {4, 5}}}}}}},
           {"letter_reveal_feature",
            {{"unlockLevel", 1},
             {"countPerLevel", 2},
             {"incorrectWordNum", 3},
             {"tagData", {{{"tagID", "diff_tag_1"}, {"shouldEnable", false}, {"incorrectWordNum", 1}}}}}}});
    CrossingLevel();
    SaveGiftAt(1, 4);
    Start();
    EXPECT_FALSE(controller->ShouldShowLetterRevealFeature());
    EXPECT_TRUE(controller->AlreadyShowingLetterReveal());
    EXPECT_TRUE(grid->IsLetterRevealActive(1, 4));
}

// The level in play is number 5, one short of the unlock level.
TEST_F(LetterRevealTest, AidIsOffBelowItsUnlockLevel) {
    Build({{"letter_reveal_feature", {{"unlockLevel", 6}}}});
    CrossingLevel();
    SaveGiftAt(1, 4);
    Start();
    EXPECT_FALSE(controller->ShouldShowLetterRevealFeature());
    EXPECT_FALSE(grid->IsLetterRevealActive(1, 4));
}

TEST_F(LetterRevealTest, AidIsOffWithoutItsExperiment) {
    Build({{"letter_reveal_experiment", false}});
    CrossingLevel();
    Start();
    EXPECT_FALSE(controller->ShouldShowLetterRevealFeature());
}

// Takes one saved gift through three taps: offline, with an ad closed early, and with an ad that
// pays its reward. The gift is given up only in the last case, and its letter follows after a
// delay.
TEST_F(LetterRevealTest, TappingTheGiftOffersTheAdAndItsRewardRevealsTheLetter) {
    UseAds(platform::AdsBehaviour::Rewarded::Close);
    Build();
    CrossingLevel();
    SaveGiftAt(1, 4);
    Start();

    GameConstants::IsInternetConnected = false;
    grid->CellAt(1, 4)->OnClick();
    EXPECT_TRUE(Progress().isLetterRevealActive) << "offline, the gift stays";

    GameConstants::IsInternetConnected = true;
    grid->CellAt(1, 4)->OnClick();
    EXPECT_EQ(hub.analytics.back(), "letter_reveal_used:5");
    ASSERT_TRUE(ads->WaitForAdEnd());
    EXPECT_TRUE(Progress().isLetterRevealActive) << "closed without reward, the gift stays";
    EXPECT_TRUE(grid->IsLetterRevealActive(1, 4));
    using Kind = platform::LocalAdClient::Request::Kind;
    // A count of one shows that the offline tap never asked for an ad.
    EXPECT_EQ(ads->Client().Count(Kind::ShowAd, platform::AdObject::Format::Rewarded), 1u);

    UseAds(platform::AdsBehaviour::Rewarded::Grant);
    grid->CellAt(1, 4)->OnClick();
    EXPECT_EQ(hub.analytics.back(), "letter_reveal_used:5");
    ASSERT_TRUE(ads->WaitForAdEnd());
    // The only event is the one that ends the gift: bringing back a saved gift does not announce
    // it as shown.
    EXPECT_EQ(hub.giftShown, std::vector<bool>{false});
    EXPECT_FALSE(Progress().isLetterRevealActive);
    EXPECT_EQ(Gift(), std::make_pair(-1, -1));
    EXPECT_FALSE(controller->AlreadyShowingLetterReveal());
    // The letter is still on its way here. It arrives between 1.0 and 1.2 seconds after the
    // reward, and this second tap must neither open another ad nor reveal a second letter.
    controller->OnWordGridCellClicked(1, 4);
    app.Advance(1.0);
    EXPECT_FALSE(Hinted("dog", 1));
    app.Advance(0.2);
    EXPECT_TRUE(Hinted("dog", 1));
    EXPECT_EQ(HintedLetters(), 1) << "a tap while the letter comes is no second offer";
    const auto clicked = std::find_if(hub.analytics.begin(), hub.analytics.end(),
                                      [](const std::string& line) { return line.starts_with("reward_ad_clicked"); });
    ASSERT_NE(clicked, hub.analytics.end());
    EXPECT_EQ(*clicked, "reward_ad_clicked:5") << "the level in play";
}

// Leaving for a list level and coming back puts the gift on the same cell without a new draw. The
// shown counter stays at 1, since a restored gift does not use up another of the level's gifts.
TEST_F(LetterRevealTest, GiftStaysOnItsCellWhenTheLevelIsEnteredAgain) {
    Build();
    CrossingLevel();
    Found("cow");
    Start();
    controller->ShowLetterRevealFeature();
    const auto gift = Gift();
    ASSERT_TRUE(Progress().isLetterRevealActive);

    // Copied before the list level takes over, then handed back through Adopt as a stored game
    // would be.
    LevelData saved = Level();
    LevelSaveData savedProgress = Progress();
    ListLevel({"now", "down"});
    Start();
    Adopt(std::move(saved), std::move(savedProgress));
    Start();
    EXPECT_TRUE(grid->IsLetterRevealActive(gift.first, gift.second));
    EXPECT_TRUE(controller->AlreadyShowingLetterReveal());
    EXPECT_EQ(Progress().letterRevealShownCounter, 1);
}

} // namespace
} // namespace PTQ
