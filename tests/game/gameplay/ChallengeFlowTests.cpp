#include <fstream>
#include <string>
#include <vector>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/ChallengeDBData.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/ChallengeCompletePayload.h"
#include "game/gameplay/LevelCompletePayload.h"
#include "game/gameplay/WordJudge.h"
#include "game/ui/PopupLayout.h"
#include "platform/backend/AnalyticsParameter.h"
#include "tests/game/gameplay/JudgingFixture.h"
#include "tests/game/gameplay/LevelFlowFixture.h"

namespace PTQ {
namespace {

// The challenge end page, keeping what it was shown with.
class PayloadScreen : public Screen {
public:
    // Static because the screen is instantiated from a template, out of the test's reach. It
    // gathers payloads over the whole test, and the fixture clears it for the next one.
    static inline std::vector<ChallengeCompletePayload> shown;

protected:
    void OnShowing(const UIData& data) override { shown.push_back(ReadRecord<ChallengeCompletePayload>(data)); }
};

// The continue offer, keeping what it was opened with; a test closes it as the player would.
class ContinuePopup : public Popup {
public:
    // The popup opened last. A test sets it back to null before checking that no further offer
    // comes up.
    static inline ContinuePopup* open = nullptr;
    static inline std::vector<int> wordsNotFound;

protected:
    void OnShowing(const UIData& data) override {
        Popup::OnShowing(data);
        open = this;
        wordsNotFound.push_back(ReadRecord<int>(data));
    }
};

// The single-parameter analytics events and the HUD parts shown and hidden.
struct ChallengeRecorder {
    engine::Lifetime life;
    std::vector<std::string> events;
    std::vector<std::string> hud;
    std::vector<ChallengeState> states;
    engine::LifetimeToken Token() const { return life.Token(); }

    ChallengeRecorder() {
        // The handlers are bound to this object's address, so a recorder must stay where it was
        // constructed; a copy would not be the one receiving events.
        GameEvents::OnLogAnalyticsEvent.Add(this, &ChallengeRecorder::OnEvent);
        GameEvents::OnDisableHudButtons.Add(this, &ChallengeRecorder::OnHud);
        GameEvents::OnChallengeStateChanged.Add(this, &ChallengeRecorder::OnState);
    }
    // Gives lines such as "challenge_success challenge_id=ch_none", or the bare name for an event
    // without a parameter.
    void OnEvent(const std::string& name, const platform::AnalyticsParameter* parameter) {
        events.push_back(parameter != nullptr ? name + " " + parameter->name + "=" + parameter->ValueText() : name);
    }
    // One line per call, for example "hide btn_back btn_coins", with the keys in the order they
    // were sent.
    void OnHud(const GameEvents::Keys& keys, bool shown) {
        std::string line = shown ? "show" : "hide";
        for (const std::string& key : keys) {
            line += " " + key;
        }
        hud.push_back(line);
    }
    void OnState(ChallengeState state) { states.push_back(state); }
};

// The small catalogue with four challenge levels, offered by levels 1, 2, 3 and 5; the second
// entry for level 2 never plays, nor does the entry past the challenge levels.
struct ChallengeFlowTest : LevelFlowFixture {
    ChallengeRecorder recorder;

    // The files are written here, before a test calls Build, so that the catalogue is loaded with
    // four challenges. An ofstream creates no folders, so en/challenge must already exist.
    ChallengeFlowTest() {
        nlohmann::json files = nlohmann::json::array();
        for (int i = 0; i < 4; ++i) {
            const std::string file = fmt::format("challenge/challenge_{:03}.json", i);
            std::ofstream(folder.Root() / "en" / file)
                << nlohmann::json{{"id", fmt::format("en_c{:03}", i)}, {"type", 1}, {"letters", "down"},
                                  {"rowCount", 0}, {"colCount", 0},
                                  {"words", {{{"word", "now"}, {"awardCoins", false}}, {{"word", "down"}, {"awardCoins", true}}}}}
                       .dump();
            files.push_back(file);
        }
        std::ofstream(folder.Root() / "en" / "challenges.json") << nlohmann::json{{"chapters", {files}}}.dump();
        ScreenManager::RegisterTemplate("challenge_level_complete",
                                        engine::Template("challenge_level_complete", [](engine::GameObject& root) {
                                            engine::UIBuilder page(root);
                                            page.Stretch();
                                            page.AddCanvas("Screens", 0, true);
                                            root.AddComponent<PayloadScreen>().id = "challenge_level_complete";
                                        }));
        PopupManager::RegisterTemplate("challenge_continue", engine::Template("challenge_continue", [](engine::GameObject& root) {
                                           PopupLayout::Frame(root, root.AddComponent<ContinuePopup>(), {800, 600});
                                       }));
        // These statics outlive a test, so leftovers of the previous one are dropped here.
        PayloadScreen::shown.clear();
        ContinuePopup::open = nullptr;
        ContinuePopup::wordsNotFound.clear();
    }
    ~ChallengeFlowTest() override {
        // Challenge mode and its coins are global too; left on, they would make the next test
        // start in the middle of a challenge.
        GameConstants::isChallengeModeActive = false;
        GameConstants::challengeLevelCoins = 0;
    }

    // An entry's position in the list picks the challenge level: ch_none is 0 and plays en_c000,
    // ch_coins is 1 and plays en_c001, and ch_odd is 3. Reordering the entries therefore changes
    // which level a trigger plays.
    static nlohmann::json Remote(int maxContinue, int levelTime = 90, bool experiment = true) {
        const auto entry = [](const char* id, const char* powerPlay, int level) {
            return nlohmann::json{{"challengeID", id}, {"powerPlay", powerPlay}, {"levelNumber", level}};
        };
        return {{"challenge_level_experiment", experiment},
                {"coins_per_level", 10},
                {"challenge_trigger_levels",
                 {{"levels",
                   {entry("ch_none", "none", 1), entry("ch_coins", "coins", 2), entry("ch_exp", "exp", 3),
                    entry("ch_odd", "double", 5), entry("ch_dup", "none", 2), entry("ch_far", "none", 6)}},
                  {"levelTime", levelTime},
                  {"extraTime", 30},
                  {"maxContinue", maxContinue}}}};
    }
    void BuildChallenges(int maxContinue) { Build(Remote(maxContinue), {"main", "game", "level_complete"}); }

    // The regular level played to its end for the first time; answers whether it offered a challenge.
    bool Complete(int level) {
        // Raises the progress to just below the level but never lowers it. With 0 completed, level
        // 2 gives max(0, 1) = 1 and counts as a first completion; with 4 completed, level 1 gives
        // max(4, 0) = 4 and stays a replay.
        controller->SetLastCompletedLevelNumber(std::max(controller->LastCompletedLevelNumber(), level - 1));
        controller->StartLevel(level);
        FindEveryWord();
        // The payload read next belongs to the completion, which needs this time to run through.
        Run(3);
        return controller->LastLevelCompletePayload()->isChallengeLevelTriggered;
    }
    // An attempt that has collected these coins and scored these points.
    void Attempt(bool powerPlay, int coins, int score) {
        // The order matters: starting an attempt sets its coins back to 0, so the wanted coins and
        // score can only be put in afterwards.
        controller->StartChallengeLevel(powerPlay);
        Run(0.1);
        GameConstants::challengeLevelCoins = coins;
        controller->Judge().ResetRun(score);
    }
    void FindFirstWordOnly() {
        const ActiveLevel level = *controller->CurrentActiveLevel();
        // Writes into the level's progress directly, past the judge, so neither score nor coins
        // change. One of the two words is then left.
        level.Progress()->foundWords.push_back("now");
    }
    // Needs the whole recorded line, parameter included; the name alone does not match.
    bool Said(const std::string& event) const {
        return std::find(recorder.events.begin(), recorder.events.end(), event) != recorder.events.end();
    }
};

TEST_F(ChallengeFlowTest, AFirstCompletionOffersTheFirstChallengeOfItsLevel) {
    BuildChallenges(0);
    // The rows build on each other, because the id of the last offer stays. The replay and the
    // level past the challenges therefore still expect ch_coins from the second row.
    const struct {
        const char* name;
        int level;
        int lastCompleted;
        bool offered;
        const char* id;
    } cases[] = {
        {"no entry", 4, 3, false, ""},
        {"the first entry of two", 2, 1, true, "ch_coins"},
        {"a replay", 1, 4, false, "ch_coins"},
        {"past the challenge levels", 6, 5, false, "ch_coins"},
        {"a power play of no known kind", 5, 4, true, "ch_odd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set outright, since Complete only ever raises the number and could not bring it down
        // from 5 to 4 for the last row.
        controller->SetLastCompletedLevelNumber(c.lastCompleted);
        EXPECT_EQ(Complete(c.level), c.offered);
        EXPECT_EQ(controller->GetActiveChallengeID(), c.id) << "a level that offers nothing keeps the last offer";
    }
    EXPECT_TRUE(controller->IsPowerplayModeEnabled()) << "an unknown kind still offers a power play";
    EXPECT_FALSE(controller->IsCoinsPowerplayAllowed());
    // The fourth entry of the list, counted from 0.
    EXPECT_EQ(controller->GetActiveChallengeIndex(), 3);
}

class ChallengeOfferOffTest : public ChallengeFlowTest, public ::testing::WithParamInterface<nlohmann::json> {};

TEST_P(ChallengeOfferOffTest, NoChallengeIsOffered) {
    Build(GetParam(), {"main", "game", "level_complete"});
    // Level 2 has an entry in the list, so nothing but the settings under test can hold the offer
    // back.
    EXPECT_FALSE(Complete(2));
    EXPECT_EQ(controller->GetActiveChallengeID(), "");
}

// Three ways to switch offers off: the experiment itself, a level time of zero, and a negative
// one.
INSTANTIATE_TEST_SUITE_P(ExperimentOffOrNoTime, ChallengeOfferOffTest,
                         ::testing::Values(ChallengeFlowTest::Remote(0, 90, false), ChallengeFlowTest::Remote(0, 0),
                                           ChallengeFlowTest::Remote(0, -5)));

TEST_F(ChallengeFlowTest, AnAttemptStartsOnAnEmptyBoardAndKeepsTheRegularLevel) {
    BuildChallenges(0);
    ASSERT_TRUE(Complete(2));
    // Set beforehand to show that starting an attempt leaves this flag alone, in contrast to the
    // coins on the next line, which it resets.
    GameConstants::hasChallengeRetryUsed = true;
    GameConstants::challengeLevelCoins = 4;
    // Plants the leftovers of an earlier attempt at the level ch_coins leads to, index 1. Without
    // them the checks for an empty board and a zero score would prove nothing.
    LevelSaveData& earlier = controller->LevelSaveDatas()
                                 .try_emplace("en_c001", controller->ChallengePack().LevelDatas()[1])
                                 .first->second;
    earlier.foundWords = {"now"};
    earlier.currentScore = 9;
    // Drops the events of the regular level, so the one looked for below comes from the attempt.
    hub.events.clear();
    // The expected event text contains both settings, so they are fixed here.
    Preferences::SetIsMusicOn(true);
    Preferences::SetIsSoundOn(true);

    controller->StartChallengeLevel(true);
    Run(0.1);
    EXPECT_TRUE(GameConstants::isChallengeModeActive);
    EXPECT_EQ(GameConstants::challengeLevelCoins, 0);
    EXPECT_EQ(controller->CurrentActiveLevel()->Id(), "en_c001");
    EXPECT_TRUE(controller->CurrentActiveLevel()->Progress()->foundWords.empty()) << "no earlier attempt's words";
    EXPECT_EQ(controller->CurrentScore(), 0);
    // Still the regular level: the attempt must not take its place as the last one played.
    EXPECT_EQ(controller->LastPlayedLevel()->Id(), "en_0002");
    EXPECT_TRUE(GameConstants::hasChallengeRetryUsed);
    EXPECT_FALSE(GameConstants::isReplayingLevel);
    EXPECT_EQ(controller->CurrentGameType(), "challenge");
    EXPECT_TRUE(controller->IsPowerplayModeSelected());
    EXPECT_TRUE(controller->IsCoinsPowerplaySelected());
    EXPECT_TRUE(Heard("gameplay_screen_shown internet_status=online music_status=on sfx_status=on level_num=0 "
                      "game_type=challenge coming_from= chapter_info=0_Challenge challenge_id=ch_coins"));
    EXPECT_EQ(Shown("game").size(), 2u) << "the regular level and the challenge";
    EXPECT_EQ(Shown("level_complete").size(), 1u);
}

TEST_F(ChallengeFlowTest, AFinishedAttemptIsPaidWonOrLostAndCounted) {
    BuildChallenges(0);
    // Coins decide the result: any coin wins, even when time ran out with a word left, and none
    // loses, even with every word found. A selected power play doubles one reward. The coins kind
    // turns 3 coins into 6; any other kind, known or not, doubles the points, so 7 becomes 14 and
    // 5 becomes 10. Points are paid for a lost attempt as well.
    const struct {
        const char* name;
        int trigger;
        bool powerPlay;
        int coins;
        int score;
        bool inTime;
        int paidCoins;
        int paidPoints;
        const char* kind;
        int wordsLeft;
        const char* event;
    } cases[] = {
        {"in time", 1, false, 3, 7, true, 3, 7, "none", 0, "challenge_success challenge_id=ch_none"},
        {"coins power play", 2, true, 3, 7, true, 6, 7, "coins", 0, "challenge_success challenge_id=ch_coins"},
        {"every word but no coin", 3, true, 0, 7, true, 0, 14, "exp", 0, "challenge_failed challenge_id=ch_exp"},
        {"time up, unknown power play", 5, true, 1, 5, false, 1, 10, "double", 1,
         "challenge_success challenge_id=ch_odd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Complete(c.trigger));
        // Fixed after the regular level, which may have paid something itself, so what follows
        // measures the attempt alone. The points are read at the same moment for the same reason.
        controller->SetCoins(100);
        const int points = controller->GamePoints();
        Attempt(c.powerPlay, c.coins, c.score);
        engine::LogCapture log;
        if (c.inTime) {
            FindEveryWord();
        } else {
            FindFirstWordOnly();
            GameEvents::ChangeChallengeState(ChallengeState::TimeUp);
        }
        // Long enough for the payment but not for the end page, which needs the longer run further
        // down.
        Run(1.1);
        EXPECT_EQ(controller->Coins(), 100 + c.paidCoins) << "paid before the page shows";
        EXPECT_EQ(controller->GamePoints(), points + c.paidPoints);
        EXPECT_TRUE(Said(c.event));
        Run(3.5);
        ASSERT_FALSE(PayloadScreen::shown.empty());
        const ChallengeCompletePayload& payload = PayloadScreen::shown.back();
        // The payload carries the balance from before the payment, with the winnings apart. The
        // balance has already moved on by then, so the page cannot take it from the controller.
        EXPECT_EQ(payload.currentCoins, 100);
        EXPECT_EQ(payload.collectedCoins, c.paidCoins);
        EXPECT_EQ(payload.currentExpScore, points);
        EXPECT_EQ(payload.wonExpScore, c.paidPoints);
        EXPECT_EQ(payload.hasSelectedPowerplay, c.powerPlay);
        EXPECT_EQ(payload.powerPlay, c.kind);
        EXPECT_EQ(payload.remainingWords, c.wordsLeft);
        // This message belongs to the in-time completion; an attempt ended by time-up must not log
        // it.
        EXPECT_EQ(log.Contains("Challenge Completed"), c.inTime);
        controller->CreditFinishedLevelBeforeSave();
        EXPECT_EQ(controller->Coins(), 100 + c.paidCoins) << "a pause on the end page pays nothing more";
        // Leaves challenge mode by hand, so the next row's regular level is not treated as part of
        // a challenge.
        GameConstants::isChallengeModeActive = false;
    }
    EXPECT_EQ(PayloadScreen::shown.size(), 4u);
    // Sums over the four rows: coins 3 + 6 + 0 + 1 = 10, points 7 + 7 + 14 + 10 = 38, and one loss
    // from the row without coins.
    ChallengeDBData expected;
    expected.challengesWon = 3;
    expected.challengesLost = 1;
    expected.coinsWon = 10;
    expected.challengeExp = 38;
    EXPECT_EQ(Preferences::GetChallengeDBData(), expected) << "offers taken are counted by the offer";
}

TEST_F(ChallengeFlowTest, TimeUpOffersTheContinuesLeftThenTheEndPage) {
    BuildChallenges(1);
    ASSERT_TRUE(Complete(1));
    controller->SetCoins(100);
    Attempt(false, 0, 4);
    FindFirstWordOnly();
    // Forgets what starting the attempt did to the HUD, so the next recorded line comes from the
    // offer.
    recorder.hud.clear();

    GameEvents::ChangeChallengeState(ChallengeState::TimeUp);
    Run(0.1);
    ASSERT_NE(ContinuePopup::open, nullptr);
    EXPECT_EQ(ContinuePopup::wordsNotFound, std::vector<int>{1});
    EXPECT_EQ(recorder.hud, std::vector<std::string>{"hide btn_back btn_coins"});
    EXPECT_TRUE(controller->IsLevelFinished()) << "no more words while the offer is open";
    // Hiding with false takes the continue and play goes on; hiding with true, further down,
    // declines it.
    ContinuePopup::open->Hide(false);
    Run(0.6);
    EXPECT_FALSE(controller->IsLevelFinished());
    EXPECT_EQ(recorder.hud.back(), "show btn_back btn_coins");
    // Taking the continue neither ends the attempt nor pays anything yet.
    EXPECT_TRUE(PayloadScreen::shown.empty());
    EXPECT_EQ(controller->Coins(), 100);

    // The one continue is spent: the next time-up ends the attempt.
    ContinuePopup::open = nullptr;
    // Found words survive the continue, so one word is still missing when this time-up ends the
    // attempt.
    GameEvents::ChangeChallengeState(ChallengeState::TimeUp);
    Run(0.1);
    EXPECT_EQ(ContinuePopup::open, nullptr);
    ASSERT_EQ(PayloadScreen::shown.size(), 1u);
    EXPECT_EQ(PayloadScreen::shown.back().remainingWords, 1);
    EXPECT_EQ(PayloadScreen::shown.back().wonExpScore, 4);

    // A retry has its own continue; declining it ends the attempt.
    Attempt(false, 0, 2);
    GameEvents::ChangeChallengeState(ChallengeState::TimeUp);
    Run(0.1);
    ASSERT_NE(ContinuePopup::open, nullptr);
    // The retry began on an empty board, so now both words are missing instead of one.
    EXPECT_EQ(ContinuePopup::wordsNotFound, (std::vector<int>{1, 2}));
    ContinuePopup::open->Hide(true);
    Run(0.6);
    ASSERT_EQ(PayloadScreen::shown.size(), 2u);
    EXPECT_EQ(PayloadScreen::shown.back().remainingWords, 2);
    // Both attempts were lost for want of coins but still paid their points: 4 from the first and
    // 2 from the retry.
    EXPECT_EQ(controller->GamePoints(), 6);
    EXPECT_EQ(Preferences::GetChallengeDBData().challengesLost, 2);
}

// The clock runs out while a word's letters fly to the board: the time-up waits for them, so their
// coins count; a board they complete ends through the in-time completion. Either way it pays once.
class ChallengeTimeUpInFlightTest : public JudgingFixture {};

TEST_F(ChallengeTimeUpInFlightTest, TheFlyingWordCountsAndTheAttemptIsPaidOnce) {
    // The first row leaves the grid unfinished, so time-up is the only state. In the second the
    // flying word completes the board, and Completed follows TimeUp without a second payment.
    const struct {
        const char* name;
        std::vector<std::string> before;
        const char* flying;
        int coins;
        std::vector<ChallengeState> states;
    } cases[] = {
        {"words left", {}, "east", 1, {ChallengeState::TimeUp}},
        {"the last word", {"east", "note"}, "tone", 3, {ChallengeState::TimeUp, ChallengeState::Completed}},
    };
    GameConstants::isChallengeModeActive = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recorder for each row, so its states hold nothing from the row before.
        ChallengeRecorder recorder;
        GameConstants::challengeLevelCoins = 0;
        PlayGrid();
        for (const std::string& word : c.before) {
            Form(word);
        }
        // Lets the earlier words land, so that just the word under test is in the air when time
        // runs out.
        Run(2);
        // Taken after the earlier words, yet the second row expects 3 more: coins collected in a
        // challenge are not in the balance until the attempt is paid.
        const int balance = controller->Coins();
        const ChallengeDBData before = Preferences::GetChallengeDBData();
        Form(c.flying);
        // Without letters in flight the time-up would have nothing to wait for, and the rest would
        // pass without testing the overlap.
        ASSERT_TRUE(controller->IsAnimatingLetters());
        GameEvents::ChangeChallengeState(ChallengeState::TimeUp);
        // Has to cover the landing, the delayed time-up and the payment.
        Run(6);
        EXPECT_EQ(controller->Coins(), balance + c.coins);
        EXPECT_EQ(recorder.states, c.states);
        const ChallengeDBData after = Preferences::GetChallengeDBData();
        // Exactly one more win, and coinsWon up by one payment, show that the two endings were not
        // both counted.
        EXPECT_EQ(after.challengesWon, before.challengesWon + 1);
        EXPECT_EQ(after.challengesLost, before.challengesLost);
        EXPECT_EQ(after.coinsWon, before.coinsWon + c.coins);
    }
    GameConstants::challengeLevelCoins = 0;
}

} // namespace
} // namespace PTQ
