/*
 * Forms words as a player would and checks the verdict on each: sounds, toasts, score, streaks,
 * saved progress, coins and analytics. PlayGrid or PlayList starts a level, Form submits a word,
 * and Run lets flights and delays pass. The saved record changes at once while letters may still
 * be flying to the board, so several tests look at both before and after running the clock.
 * Preferences and GameConstants hold state shared across levels, which is why tests set the flags
 * they depend on before forming a word. Two further fixtures repeat the basics without flying
 * letters and without a dictionary.
 */
#include <string>
#include <nlohmann/json.hpp>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"
#include "engine/ui/Text.h"
#include "game/core/ExtraWordsData.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/WordCase.h"
#include "tests/game/gameplay/JudgingFixture.h"

namespace PTQ {
namespace {

using State = WordBoardCell::State;

// Uses the fixture's defaults, with a dictionary and flying letters. On the grid, "tone" fills row
// 0 from column 0, "note" runs down column 2 from its "n", and "east" fills row 3 from column 2,
// starting at the "e" of "note". "tone" and "east" are coin words, while "stone", "notes" and
// "onset" are bonus words off the board.
class WordJudgingTest : public JudgingFixture {};

// Each row: words formed before (not counted), the word formed, then what it did. Every row
// forms "east" just before, so a broken run shows.
TEST_F(WordJudgingTest, EachKindOfWordGetsItsVerdict) {
    const struct {
        std::vector<std::string> before;
        std::string word;
        int correctSounds;
        int incorrectSounds;
        std::string toast;
        bool breaksRun;
        bool found;
        int bonusWords;
        int foundWordsCounter;
        bool endsPowerupRun;
    } cases[] = {
        {{}, "t", 0, 0, "", false, false, 0, 0, false},
        {{}, "ten", 0, 1, "3-letter words don't count in this level", false, false, 0, 0, true},
        {{}, "tne", 0, 1, "", true, false, 0, 0, true},
        {{}, "tone", 1, 0, "", false, true, 0, 1, true},
        {{}, "TONE", 1, 0, "", false, true, 0, 1, true},
        {{"tone"}, "tone", 0, 1, "", false, true, 0, 0, false},
        {{"tone"}, "ToNe", 0, 1, "", false, true, 0, 0, false},
        {{}, "stone", 1, 0, "", false, true, 1, 1, true},
        {{"stone"}, "stone", 0, 1, "", false, true, 1, 0, false},
        {{}, "nots", 0, 1, "", true, false, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word + " after " + std::to_string(c.before.size()) + " words");
        // Bonus words are remembered across levels, so without this reset the "stone" of one row
        // would count as already found in the next.
        controller->GetExtraWordsData() = ExtraWordsData{};
        PlayGrid();
        for (const std::string& word : c.before) {
            Form(word);
        }
        Form("east");
        // Sounds, toasts, breaks and the found-words counter already include "east" and the
        // earlier words, so the checks below compare differences from these values.
        const int correct = Plays(SoundType::CORRECT_WORD);
        const int incorrect = Plays(SoundType::INCORRECT_WORD);
        const std::size_t toasts = hub.toasts.size();
        const int breaks = hub.breaks;
        const int counter = Preferences::FoundWordsCounter();
        ASSERT_GT(controller->ConsecutiveWordsFormedCounter(), 0);
        // Set after "east" because a correct word itself ends the powerup streak; set any earlier,
        // the flag would already be down before the word under test.
        Preferences::SetIsChapterStreakRunning(true);
        Preferences::SetIsChapterPowerupStreakRunning(true);

        Form(c.word);
        EXPECT_EQ(Plays(SoundType::CORRECT_WORD) - correct, c.correctSounds);
        EXPECT_EQ(Plays(SoundType::INCORRECT_WORD) - incorrect, c.incorrectSounds);
        if (c.toast.empty()) {
            EXPECT_EQ(hub.toasts.size(), toasts);
        } else {
            ASSERT_EQ(hub.toasts.size(), toasts + 1);
            EXPECT_EQ(hub.toasts.back(), c.toast);
        }
        EXPECT_EQ(hub.breaks - breaks, c.breaksRun ? 1 : 0);
        EXPECT_EQ(controller->ConsecutiveWordsFormedCounter() == 0, c.breaksRun);
        // An absolute value works here because the correct "east" has just brought the counter
        // back to 0.
        EXPECT_EQ(controller->IncorrectCounter(), c.breaksRun ? 1 : 0);
        EXPECT_EQ(Preferences::IsChapterStreakRunning(), !c.breaksRun);
        EXPECT_EQ(Preferences::IsChapterPowerupStreakRunning(), !c.endsPowerupRun);
        EXPECT_EQ(Found(WordCase::Lower(c.word)), c.found);
        EXPECT_EQ(Progress().extraWords, c.bonusWords);
        EXPECT_EQ(Preferences::FoundWordsCounter() - counter, c.foundWordsCounter);
        Run(2.0);
    }
}

// Matching against the saved words ignores case, beyond ASCII as well, as the Cyrillic row shows.
// The stored spelling stays as it was, no second entry appears and nothing is scored.
TEST_F(WordJudgingTest, ABoardWordStoredInAnotherCaseIsFoundAlready) {
    const struct {
        std::vector<std::string> words;
        std::string stored;
        std::string formed;
    } cases[] = {
        {{"east", "note", "tone"}, "TONE", "tone"},
        {{"дома", "отец"}, "Отец", "ОТЕЦ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formed);
        PlayList(c.words);
        Progress().foundWords = {c.stored};
        const int incorrect = Plays(SoundType::INCORRECT_WORD);
        Form(c.formed);
        EXPECT_EQ(Plays(SoundType::INCORRECT_WORD), incorrect + 1);
        EXPECT_EQ(Progress().foundWords, std::vector<std::string>{c.stored});
        EXPECT_EQ(controller->CurrentScore(), 0);
    }
}

// Wrong words are reported one by one, each with the same text, and the counter adds up until a
// correct word sets it back to 0.
TEST_F(WordJudgingTest, AWrongWordIsReportedWithItsLevel) {
    PlayGrid();
    Form("tne");
    Form("sent");
    const std::string reported = "incorrect_word_formed game_type=" + controller->CurrentGameType() + " level_num=5";
    EXPECT_EQ(hub.analytics, (std::vector<std::string>{reported, reported}));
    EXPECT_EQ(controller->IncorrectCounter(), 2);
    Form("east");
    EXPECT_EQ(controller->IncorrectCounter(), 0);
}

// The level's list of bonus words maps each word to whether this was its first find. "onset" is
// listed with false and pays nothing, while "notes" gets true, joins the lasting collection and
// raises the count on the panel.
TEST_F(WordJudgingTest, ABonusWordFoundInAnEarlierLevelPaysNothingHere) {
    controller->GetExtraWordsData().AddWord("onset");
    PlayGrid();
    Form("onset");
    EXPECT_EQ(hub.toasts, std::vector<std::string>{"Bonus word already found"});
    EXPECT_EQ(Plays(SoundType::CORRECT_WORD) + Plays(SoundType::INCORRECT_WORD), 0);
    EXPECT_EQ(Progress().extraWords, 0);
    // Guards the next line, which dereferences the pointer that Find returns.
    ASSERT_NE(controller->CurrentLevelExtraWords().Find("onset"), nullptr);
    EXPECT_FALSE(*controller->CurrentLevelExtraWords().Find("onset"));
    EXPECT_EQ(hub.analytics.back(), "extra_word_formed level_num=5 extra_word_type=already_found");

    Form("notes");
    EXPECT_TRUE(*controller->CurrentLevelExtraWords().Find("notes"));
    EXPECT_TRUE(controller->GetExtraWordsData().ContainsWord("notes"));
    EXPECT_EQ(Progress().extraWords, 1);
    EXPECT_EQ(panel->extraWordsText->GetText(), "1");
    EXPECT_EQ(hub.analytics.back(), "extra_word_formed level_num=5 extra_word_type=first_found");
    // The first bonus word of the game unlocks the panel, once.
    EXPECT_EQ(Preferences::ExtraWordUnlockState(), "Unlocked");
    Form("stone");
    EXPECT_EQ(hub.extraWordUnlocks, 1);
}

TEST_F(WordJudgingTest, ABonusWordFliesToThePanelWhileTheButtonsRest) {
    // With the panel unlocked beforehand, this word is not the one that unlocks it, and just its
    // flight is observed.
    Preferences::SetExtraWordUnlockState("Unlocked");
    std::vector<std::pair<bool, bool>> interactions;
    // Records each event through a pointer to the local vector, which is declared first and so
    // outlives the listener.
    struct Listener {
        engine::Lifetime life;
        std::vector<std::pair<bool, bool>>* seen;
        engine::LifetimeToken Token() const { return life.Token(); }
        void On(bool enable, bool onShow) { seen->emplace_back(enable, onShow); }
    } listener{{}, &interactions};
    GameEvents::OnChangeInteractionGameplay.Add(&listener, &Listener::On);
    PlayGrid();
    Form("stone");
    EXPECT_TRUE(GameConstants::isPowerupActive);
    // Interaction goes off inside Form and comes back once, within 2.5 seconds. An unmatched pair
    // would leave the gameplay buttons disabled.
    EXPECT_EQ(interactions, (std::vector<std::pair<bool, bool>>{{false, false}}));
    Run(2.5);
    EXPECT_FALSE(GameConstants::isPowerupActive);
    EXPECT_EQ(interactions, (std::vector<std::pair<bool, bool>>{{false, false}, {true, false}}));
}

TEST_F(WordJudgingTest, FormingAWordThatCompletesACrossingWordFindsAndScoresBoth) {
    PlayGrid();
    ActiveLevel level = *controller->CurrentActiveLevel();
    // Reveals "o", "t" and "e" of "note". Its missing "n" is the third letter of "tone", so
    // forming "tone" completes both words. Row 0 stays blank until then because the revealed
    // letters lie in rows 1 to 3.
    for (const int letter : {1, 2, 3}) {
        controller->ShowLetterForHint(level, Word("note"), letter);
    }
    EXPECT_FALSE(Found("note"));
    EXPECT_EQ(Row(0), "____..");
    Form("tone");
    EXPECT_EQ(Row(0), "tone..");
    EXPECT_EQ(Progress().foundWords, (std::vector<std::string>{"tone", "note"}));
    // The crossing word scores first, as it is found on the way.
    EXPECT_EQ(hub.scoreChanges, (std::vector<std::pair<int, int>>{{0, 1}, {1, 3}}));
    EXPECT_EQ(controller->CurrentScore(), 3);
    EXPECT_EQ(Progress().currentScore, 3);

    const int incorrect = Plays(SoundType::INCORRECT_WORD);
    Form("note");
    EXPECT_EQ(Plays(SoundType::INCORRECT_WORD), incorrect + 1);
    EXPECT_EQ(controller->CurrentScore(), 3);
}

TEST_F(WordJudgingTest, LettersFlyOneByOneAndPayTheirCoinsAsTheyLand) {
    PlayGrid();
    const int coins = controller->Coins();
    Form("tone");
    const std::vector<WordBoardCell*> cells = grid->GetWordGridCells(Word("tone"));
    // Found in the record at once, on the board as the letters land.
    EXPECT_TRUE(Found("tone"));
    EXPECT_TRUE(controller->IsAnimatingLetters());
    EXPECT_EQ(States(cells), (std::vector<State>(4, State::Blank)));
    // Long enough for the first letter to land and too short for the second. One of the two coins
    // in "tone" is on that first letter, and the other is paid by the time 1.55 seconds have
    // passed.
    Run(0.55);
    EXPECT_EQ(States(cells), (std::vector<State>{State::Found, State::Blank, State::Blank, State::Blank}));
    EXPECT_EQ(controller->Coins(), coins + 1);
    Run(1.0);
    EXPECT_EQ(States(cells), (std::vector<State>(4, State::Found)));
    EXPECT_EQ(controller->Coins(), coins + 2);
    EXPECT_FALSE(controller->IsAnimatingLetters());
    // Its first letter paid a coin.
    EXPECT_EQ(Preferences::BonusWordsFoundCounter(), 1);
}

TEST_F(WordJudgingTest, LettersStillFlyingWhenAPausePaysTheLevelStillPayTheirCoins) {
    PlayGrid();
    // Leaves "tone" as the last word, so the level is finished in the record while its letters are
    // still in the air.
    Progress().foundWords = {"east", "note"};
    Form("tone");
    Run(0.2);
    ASSERT_TRUE(controller->IsLevelFinished());
    controller->CreditFinishedLevelBeforeSave();
    ASSERT_TRUE(controller->HasLevelCompleteCoinsAdded());
    // Taken after the completion coins were added and before a letter has landed, so the later
    // difference of 2 comes from the letters alone. Closing the level's accounts must not cancel
    // them.
    const int paid = controller->Coins();
    Run(1.5);
    EXPECT_EQ(States(grid->GetWordGridCells(Word("tone"))), std::vector<State>(4, State::Found));
    EXPECT_EQ(controller->Coins(), paid + 2) << "both coin letters of the last word";
}

TEST_F(WordJudgingTest, ARevealRecordsItsCoinAsTheBoardPaysIt) {
    PlayGrid();
    const int coins = controller->Coins();
    ActiveLevel level = *controller->CurrentActiveLevel();
    // The clock does not run between this call and the checks, so coin and claim are both written
    // inside it, together. If the claim waited as the letter does, a save made in between would
    // allow a second payment.
    controller->AnimateLetterOnBoardFirst(level, Word("tone"), 0, {});
    // Saved now, the coin must not come back as unpaid before the reveal's bookkeeping.
    EXPECT_EQ(controller->Coins(), coins + 1);
    EXPECT_TRUE(Progress().IsCoinClaimed("tone", 0));
    EXPECT_FALSE(Progress().IsHintIndexUsed("tone", 0)) << "the letter itself is written after the wait";
}

TEST_F(WordJudgingTest, FlightsOfWordsFoundTogetherEndWithTheLast) {
    PlayGrid();
    ActiveLevel level = *controller->CurrentActiveLevel();
    for (const int letter : {1, 2, 3}) {
        controller->ShowLetterForHint(level, Word("note"), letter);
    }
    Form("tone");
    Run(0.5);
    Form("east");
    Run(0.8);
    // "east" was formed 0.5 seconds after "tone", so at 1.3 seconds it is 0.8 seconds into its own
    // flight. The flag has to stay up for it, whatever the earlier words have done by then.
    EXPECT_TRUE(controller->IsAnimatingLetters());
    Run(1.0);
    EXPECT_FALSE(controller->IsAnimatingLetters());
    for (const char* word : {"tone", "note", "east"}) {
        EXPECT_EQ(States(grid->GetWordGridCells(Word(word))), std::vector<State>(4, State::Found)) << word;
    }
}

TEST_F(WordJudgingTest, ALevelChangeDuringAFlightLeavesTheNewLevelAlone) {
    PlayGrid();
    Form("tone");
    Run(0.2);
    // The old level and its record are gone; the new one takes the same cells at the same places.
    PlayGrid();
    // Outlasts the old flight, so a landing still bound to the old level would have reached the
    // new cells by now and turned them Found.
    Run(2.0);
    EXPECT_FALSE(controller->IsAnimatingLetters());
    EXPECT_EQ(States(grid->GetWordGridCells(Word("tone"))), std::vector<State>(4, State::Blank));
    EXPECT_TRUE(Progress().foundWords.empty());
}

TEST_F(WordJudgingTest, CoinWordsKeepTheirClaimsPerLetter) {
    PlayGrid();
    ActiveLevel level = *controller->CurrentActiveLevel();
    controller->ShowLetterForHint(level, Word("tone"), 0);
    // A coin word gets one flag per letter, set as that letter is filled. The flags cover its
    // letters without a coin as well: "tone" ends with four claims although it pays two coins.
    // "note" is not a coin word and gets no entry.
    EXPECT_EQ(Progress().CoinsClaimed().At("tone"), (std::vector<bool>{true, false, false, false}));
    controller->ShowLetterForHint(level, Word("tone"), 3);
    controller->ShowLetterForHint(level, Word("tone"), 1);
    // Forming the crossing word fills the last letter of the coin word.
    Form("note");
    EXPECT_TRUE(Found("tone"));
    EXPECT_EQ(Progress().CoinsClaimed().At("tone"), std::vector<bool>(4, true));
    EXPECT_FALSE(Progress().CoinsClaimed().Contains("note"));
    Form("east");
    EXPECT_EQ(Progress().CoinsClaimed().At("east"), std::vector<bool>(4, true));
}

// A revealed letter goes into both the hint flags and the saved board row, and scores nothing by
// itself. The reveal that fills the last gap finds the word just as forming it would, with the
// same score of 1, but without a flight.
TEST_F(WordJudgingTest, AOneLetterRevealFillsTheRecordAndCanCompleteAWord) {
    PlayGrid();
    ActiveLevel level = *controller->CurrentActiveLevel();
    controller->ShowLetterForHint(level, Word("east"), 1);
    EXPECT_EQ(Progress().HintIndicesUsed().At("east"), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(Row(3), ".._a__");
    EXPECT_TRUE(hub.scoreChanges.empty());

    for (const int letter : {0, 2}) {
        controller->ShowLetterForHint(level, Word("east"), letter);
    }
    EXPECT_FALSE(Found("east"));
    controller->ShowLetterForHint(level, Word("east"), 3);
    EXPECT_TRUE(Found("east"));
    EXPECT_EQ(hub.scoreChanges, (std::vector<std::pair<int, int>>{{0, 1}}));
    // Shown at once, as an aid's word.
    EXPECT_EQ(States(grid->GetWordGridCells(Word("east"))), std::vector<State>(4, State::Found));
    EXPECT_FALSE(controller->IsAnimatingLetters());

    engine::LogCapture log;
    // "east" has letters 0 to 3, so 4 is just past the end. It is refused with a log message.
    controller->ShowLetterForHint(level, Word("east"), 4);
    EXPECT_TRUE(log.Contains("No letter 4 of \"east\" to reveal"));
}

// A list has no crossing cells, so all four letters must be revealed one at a time. Three leave
// the word unfound, and the fourth finds and scores it.
TEST_F(WordJudgingTest, RevealingEveryLetterOfAListWordFindsIt) {
    PlayList({"east", "note", "tone"});
    ActiveLevel level = *controller->CurrentActiveLevel();
    for (const int letter : {0, 1, 2}) {
        controller->ShowLetterForHint(level, Word("note"), letter);
    }
    EXPECT_FALSE(Found("note"));
    controller->ShowLetterForHint(level, Word("note"), 3);
    EXPECT_TRUE(Found("note"));
    EXPECT_EQ(controller->CurrentScore(), 1);
    EXPECT_EQ(States(list->GetWordGridCells(Word("note"))), std::vector<State>(4, State::Found));
}

TEST_F(WordJudgingTest, FillingTheGiftCellClearsTheGift) {
    const struct {
        bool byReveal;
        int row;
        int col;
    } cases[] = {{true, 3, 3}, {false, 3, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byReveal ? "revealed" : "formed");
        PlayGrid();
        Progress().isLetterRevealActive = true;
        Progress().letterRevealRow = c.row;
        Progress().letterRevealCol = c.col;
        if (c.byReveal) {
            ActiveLevel level = *controller->CurrentActiveLevel();
            controller->ShowLetterForHint(level, Word("east"), 1);
        } else {
            Form("east");
        }
        // The flag and the position are cleared together, with -1 standing for no cell, so the
        // record keeps no stale place for a gift.
        EXPECT_FALSE(Progress().isLetterRevealActive);
        EXPECT_EQ(Progress().letterRevealRow, -1);
        EXPECT_EQ(Progress().letterRevealCol, -1);
        Run(1.0);
    }
}

TEST_F(WordJudgingTest, ARecordWithoutBoardLettersCompletesNoCrossingWord) {
    PlayGrid();
    // A record made from an empty object has no saved letters. The search for crossing words must
    // cope with that and not take missing letters for filled ones, so "tone" is found alone and
    // scores 1.
    Progress() = LevelSaveData(nlohmann::json::object());
    Form("tone");
    EXPECT_EQ(Progress().foundWords, std::vector<std::string>{"tone"});
    EXPECT_EQ(controller->CurrentScore(), 1);
}

// A dictionary word off the board gets a toast and the incorrect sound but leaves the run at 1,
// where "east" put it. Letters that form no word still break the run as usual.
TEST_F(WordJudgingTest, InAChallengeDictionaryWordsAreRefusedWithoutBreakingTheRun) {
    GameConstants::isChallengeModeActive = true;
    PlayGrid();
    Form("east");
    Form("stone");
    EXPECT_EQ(hub.toasts, std::vector<std::string>{"Bonus words don't count in a challenge"});
    EXPECT_EQ(Plays(SoundType::INCORRECT_WORD), 1);
    EXPECT_EQ(controller->ConsecutiveWordsFormedCounter(), 1);
    EXPECT_EQ(Progress().extraWords, 0);
    EXPECT_FALSE(Found("stone"));
    Form("sent");
    EXPECT_EQ(controller->ConsecutiveWordsFormedCounter(), 0);
    EXPECT_EQ(hub.breaks, 1);
    EXPECT_EQ(controller->IncorrectCounter(), 1);
}

TEST_F(WordJudgingTest, DuringTheTutorialOnlyTheWordBeingTaughtCounts) {
    Preferences::SetIsTutorialCompleted(false);
    GameConstants::tutorialWordFoundCounter = 0;
    PlayGrid();
    // A board word that is not being taught is ignored without a sound. A wrong word does play the
    // incorrect sound, yet breaks no run here.
    Form("note");
    EXPECT_FALSE(Found("note"));
    EXPECT_EQ(Plays(SoundType::INCORRECT_WORD), 0);
    Form("sent");
    EXPECT_EQ(Plays(SoundType::INCORRECT_WORD), 1);
    EXPECT_EQ(hub.breaks, 0);

    Form("east");
    EXPECT_TRUE(Found("east"));
    EXPECT_EQ(Plays(SoundType::CORRECT_WORD), 1);
    EXPECT_EQ(Preferences::FoundWordsCounter(), 1);
    EXPECT_EQ(hub.analytics.back(), "tutorial_step_completed words=WORD_0");
    EXPECT_EQ(GameConstants::tutorialWordFoundCounter, 1);
    EXPECT_TRUE(GameConstants::isTutorialPaused);
    // The tutorial has its own praise.
    Run(2.1);
    // The pause set when the word was found lifts by itself within 2.1 seconds; the next word is
    // formed after that.
    EXPECT_FALSE(GameConstants::isTutorialPaused);
    EXPECT_TRUE(hub.praise.empty());
    // Found before, the word is just another board word now.
    Form("east");
    // Still 1 from "sent": repeating "east" is silent here, unlike in normal play, where a found
    // word plays the incorrect sound. The next step teaches "note", which is why that word now
    // counts.
    EXPECT_EQ(Plays(SoundType::INCORRECT_WORD), 1);
    Form("note");
    EXPECT_TRUE(Found("note"));
}

TEST_F(WordJudgingTest, AWordWithNoLevelInPlayIsRefused) {
    engine::LogCapture log;
    Form("tone");
    EXPECT_TRUE(log.Contains("A word was spelled with no level in play"));
    // The word is remembered even though it is refused, so LastSelectedWord does not show that a
    // word was judged.
    EXPECT_EQ(controller->LastSelectedWord(), "tone");
}

// Passes false to the fixture to turn the letter flights off and keeps the dictionary, so Form
// changes the cells and pays both coins of "tone" before it returns.
class WordJudgingWithoutFlyingLettersTest : public JudgingFixture {
protected:
    WordJudgingWithoutFlyingLettersTest() : JudgingFixture(kWords, false) {}
};

TEST_F(WordJudgingWithoutFlyingLettersTest, TheCellsAreFoundAtOnce) {
    PlayGrid();
    const int coins = controller->Coins();
    Form("tone");
    EXPECT_EQ(States(grid->GetWordGridCells(Word("tone"))), std::vector<State>(4, State::Found));
    EXPECT_EQ(controller->Coins(), coins + 2);
    app.RunFrames(2);
    EXPECT_FALSE(controller->IsAnimatingLetters());
}

// With no dictionary, a bonus word cannot be told from a wrong one. "stone" therefore breaks the
// run and raises the incorrect counter, while the short "ten" keeps its sound but loses the toast
// it gets when the dictionary knows it.
class WordJudgingWithoutDictionaryTest : public JudgingFixture {
protected:
    WordJudgingWithoutDictionaryTest() : JudgingFixture(std::nullopt) {}
};

TEST_F(WordJudgingWithoutDictionaryTest, ShortWordsOnlySoundAndLongerOnesAreWrong) {
    PlayGrid();
    Form("ten");
    EXPECT_EQ(Plays(SoundType::INCORRECT_WORD), 1);
    EXPECT_EQ(hub.breaks, 0);
    EXPECT_TRUE(hub.toasts.empty());
    EXPECT_EQ(controller->IncorrectCounter(), 0);
    Form("stone");
    EXPECT_EQ(Plays(SoundType::INCORRECT_WORD), 2);
    EXPECT_EQ(hub.breaks, 1);
    EXPECT_EQ(controller->IncorrectCounter(), 1);
    EXPECT_EQ(Progress().extraWords, 0);
}

} // namespace
} // namespace PTQ
