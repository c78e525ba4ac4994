/*
 * Plays levels to their end and checks what follows: coins and points paid, the payload for the
 * end page, analytics lines, streak flags and the choice of the next level. A typical test builds
 * the controller, sets the last completed number, starts a level and calls FindEveryWord, which
 * fills in the words and has the board checked. Nothing is paid at once: Run lets time pass, with
 * the payment checked after 1.1 seconds and the end page later. Table rows share one controller
 * and the static preferences, so each loop puts back what its next row relies on.
 */
#include <string>
#include <nlohmann/json.hpp>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "game/core/CoinsData.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/LevelCompletePayload.h"
#include "game/gameplay/StreakPanelState.h"
#include "game/gameplay/TutorialCompletePayload.h"
#include "game/save/SaveManager.h"
#include "tests/game/gameplay/LevelFlowFixture.h"

namespace PTQ {
namespace {

// The interstitial placements asked for.
struct InterstitialRecorder {
    engine::Lifetime life;
    std::vector<std::string> placements;
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnShow(const GameEvents::Callback&, const std::string& placement) { placements.push_back(placement); }
};

// The scene's points widget, reduced to its panel.
struct PanelStub : StreakPanelState {
    engine::Lifetime life;
    bool out = false;
    bool IsStreakPanelActive() const override { return out; }
};

struct LevelCompletionTest : LevelFlowFixture {
    InterstitialRecorder interstitials;

    LevelCompletionTest() { GameEvents::OnShowInterstitial.Add(&interstitials, &InterstitialRecorder::OnShow); }

    // Ten coins a level, two a bonus word, a chapter reward of 25.
    void BuildEconomy(std::initializer_list<const char*> pages = {"main", "game", "level_complete"}) {
        // Both ends of the scratch card range are 25, so the draw has one outcome and the tables
        // can hold exact sums.
        Build({{"coins_per_level", 10},
               {"extra_word_coins", 2},
               {"welcome_bonus_coins", 100},
               {"scratch_card_rewards_range", {{"minNum", 25}, {"maxNum", 25}}}},
              pages);
    }
    const LevelCompletePayload& Payload() const { return controller->LastLevelCompletePayload().value(); }
    // Payload items 4 to 9: the balances around each payment and the two amounts.
    std::vector<int> Coins() const {
        const LevelCompletePayload& payload = Payload();
        return {payload.rewardedCoinFrom,          payload.rewardedCoinTo,         payload.rewardedCoinAmount,
                payload.extraWordsCoinsAmountFrom, payload.extraWordsCoinsAmountTo, payload.extraWordsCoinsAwarded};
    }
};

// From 100 coins, three bonus words bring 6 and the level 10, which makes 116. At a chapter's end
// the reward of 25 takes the place of the 10: 100 + 6 + 25 = 131. A replay is paid for its bonus
// words alone, 2 x 2 = 4, and scores nothing.
TEST_F(LevelCompletionTest, ACompletedLevelIsPaidAndReported) {
    const struct {
        const char* name;
        int level;
        int lastCompleted;
        int bonusWords;
        int balance;
        // In the order of Coins(). On an ordinary first play both payments count from the same
        // 100, to 110 and to 106, while the balance ends at 116; the chapter reward counts on from
        // 106. A payment that isn't made leaves zeros.
        std::vector<int> coins;
        bool replay;
        int score;
        bool chapterCompleted;
        const char* interstitial;
    } cases[] = {
        {"first play", 2, 1, 3, 116, {100, 110, 10, 100, 106, 6}, false, 12, false, "gameplay_finished"},
        {"last of its chapter", 4, 3, 3, 131, {106, 131, 25, 100, 106, 6}, false, 12, true, "gameplay_finished"},
        {"replay", 2, 4, 2, 104, {0, 0, 0, 100, 104, 4}, true, 0, false, "replay_gameplay_finished"},
        {"replay without bonus words", 4, 4, 0, 100, {0, 0, 0, 0, 0, 0}, true, 0, false, "replay_gameplay_finished"},
    };
    BuildEconomy();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller->SetCoins(100);
        const int points = controller->GamePoints();
        controller->SetLastCompletedLevelNumber(c.lastCompleted);
        // Has to be in place before StartLevel, which picks up the saved entry. An earlier row's
        // entry for the same level was erased on completion, so this makes a new one.
        LevelSaveData& progress = Progress(c.level);
        progress.extraWords = c.bonusWords;
        progress.currentScore = 12;
        controller->StartLevel(c.level);
        FindEveryWord();
        Run(1.1);

        EXPECT_EQ(controller->Coins(), c.balance);
        ASSERT_TRUE(controller->LastLevelCompletePayload().has_value());
        EXPECT_EQ(Payload().level, *controller->CurrentActiveLevel());
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(Payload().isLevelAlreadyCompleted, c.replay);
        EXPECT_EQ(Payload().currentScore, points) << "points before the level";
        EXPECT_EQ(Payload().awardedScore, c.score);
        EXPECT_EQ(controller->GamePoints(), points + c.score);
        EXPECT_FALSE(Payload().isLastLevel);
        EXPECT_EQ(Payload().isChapterCompleted, c.chapterCompleted);
        EXPECT_FALSE(Payload().isChallengeLevelTriggered);
        // Completing an old level must not move the number back: the replay of 2 after 4 leaves 4.
        EXPECT_EQ(controller->LastCompletedLevelNumber(), std::max(c.level, c.lastCompleted));
        // The entry is erased on completion, so the progress reference taken above must not be
        // used from here on, and the level still in play finds no progress.
        EXPECT_FALSE(controller->LevelSaveDatas().contains(Level(c.level).Id())) << "a completed level starts afresh";
        EXPECT_EQ(controller->CurrentActiveLevel()->Progress(), nullptr);

        // A chapter's last level is tallied as 25 under the scratch card and 0 under the level
        // reward, not under both.
        const CoinsData tallies = Preferences::OtherCoinsData();
        EXPECT_EQ(tallies.extraWords, c.coins[5]);
        EXPECT_EQ(tallies.levelReward, c.replay || c.chapterCompleted ? 0 : 10);
        EXPECT_EQ(tallies.scratchCard, c.chapterCompleted ? 25 : 0);

        Run(1.6);
        EXPECT_EQ(Shown("level_complete"), std::vector<std::string>{"showing:1"});
        EXPECT_EQ(interstitials.placements, std::vector<std::string>{c.interstitial});
        EXPECT_EQ(controller->Coins(), c.balance) << "the end screen pays nothing more";
        // The recorder, the page's calls and the tallies all outlive the row; left alone, the next
        // row would find two showings and two placements.
        interstitials.placements.clear();
        ManagersFixture::Page(*screens, "level_complete").calls.clear();
        Preferences::SetOtherCoinsData({});
    }
}

// The end page waits while the points panel is out, except on a replay, which scores none.
TEST_F(LevelCompletionTest, TheEndPageWaitsForThePointsPanel) {
    const struct {
        const char* name;
        int level;
        int lastCompleted;
        bool tutorial;
        const char* page;
        bool waits;
    } cases[] = {
        {"level", 2, 1, false, "level_complete", true},
        {"replay", 2, 4, false, "level_complete", false},
        {"tutorial", 0, -1, true, "tutorial_level_complete", true},
    };
    BuildEconomy({"main", "game", "level_complete", "tutorial_level_complete"});
    PanelStub panel;
    // The panel is a local and goes before the controller does, hence the token beside the
    // pointer.
    controller->SetStreakUI(&panel, panel.life.Token());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::SetIsTutorialCompleted(!c.tutorial);
        controller->SetLastCompletedLevelNumber(c.lastCompleted);
        controller->StartLevel(c.level);
        panel.out = true;
        FindEveryWord();
        // Longer than the 2.7 seconds in which the first test sees the page, so a missing page is
        // held by the panel and not merely late.
        Run(4);
        EXPECT_EQ(Shown(c.page).size(), c.waits ? 0u : 1u);
        panel.out = false;
        Run(0.6);
        EXPECT_EQ(Shown(c.page).size(), 1u);
        ManagersFixture::Page(*screens, c.page).calls.clear();
    }
}

TEST_F(LevelCompletionTest, TheLastLevelOfAChapterEndsItsStreaksAndIsAnnounced) {
    BuildEconomy();
    controller->SetLastCompletedLevelNumber(3);
    // The two flags differ so that swapped log lines would show. Level 4 isn't the first of its
    // chapter, so the start below leaves both alone, and the log must give their values from
    // before they are cleared.
    Preferences::SetIsChapterStreakRunning(true);
    Preferences::SetIsChapterPowerupStreakRunning(false);
    controller->StartLevel(4);
    engine::LogCapture log;
    FindEveryWord();
    Run(1.1);
    EXPECT_TRUE(log.Contains("[Achievement] chapter streak is running:true"));
    EXPECT_TRUE(log.Contains("[Achievement] chapter powerup streak is running:false"));
    EXPECT_FALSE(Preferences::IsChapterStreakRunning());
    EXPECT_EQ(GameConstants::chapterCompleteReward, 25);
    EXPECT_TRUE(Heard("chapter_completed level_num=4 chapter_num=1 chapter_name=Meadow reward_value=25 "
                      "chapter_info=1_Meadow"));
    EXPECT_TRUE(Heard("level_completed level_num=4 chapter_info=1_Meadow game_type=regular"));
}

// A finished level stays unpaid for a moment. CreditFinishedLevelBeforeSave pays it early, so a
// save in that gap has the coins, and the routine that would have paid must then find it done: 116
// in the end, not 132.
TEST_F(LevelCompletionTest, APauseInTheUnpaidSecondPaysOnce) {
    const struct {
        const char* name;
        bool rewardedVideo;
        int balanceAtPause;
    } cases[] = {{"paid at the pause", false, 116}, {"a rewarded video waits", true, 100}};
    BuildEconomy();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller->SetCoins(100);
        controller->SetLastCompletedLevelNumber(1);
        Progress(2).extraWords = 3;
        controller->StartLevel(2);
        FindEveryWord();
        Run(0.5);
        ASSERT_TRUE(controller->IsLevelFinished());
        // With a rewarded video under way the early payment holds off, and the balance stays at
        // 100 until the routine pays it in the Run below.
        GameConstants::ChallengeRewardedVideoStarted = c.rewardedVideo;
        controller->CreditFinishedLevelBeforeSave();
        EXPECT_EQ(controller->Coins(), c.balanceAtPause);
        GameConstants::ChallengeRewardedVideoStarted = false;
        Run(3);
        EXPECT_EQ(controller->Coins(), 116);
        EXPECT_EQ(Coins(), (std::vector<int>{100, 110, 10, 100, 106, 6}));
        EXPECT_EQ(Shown("level_complete").size(), 1u);
        controller->CreditFinishedLevelBeforeSave();
        EXPECT_EQ(controller->Coins(), 116);
        ManagersFixture::Page(*screens, "level_complete").calls.clear();
    }
}

TEST_F(LevelCompletionTest, APauseWritesTheFinishedLevelAlreadyPaid) {
    // The save manager is older than the controller, so its pause handler runs first.
    engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
    // A static the fixture doesn't restore, so the test lowers it again at its end.
    GameConstants::shouldSave = true;
    BuildEconomy();
    controller->SetCoins(100);
    controller->SetLastCompletedLevelNumber(1);
    Progress(2).extraWords = 3;
    controller->StartLevel(2);
    FindEveryWord();
    Run(0.5);
    // Nothing is paid yet, which proves that the 116 in the written save comes from the pause
    // itself.
    ASSERT_FALSE(controller->HasLevelCompleteCoinsAdded());

    app.Pause(true);
    // The save already holds 100 + 10 + 6 coins, level 2 as completed and no entry for it. These
    // belong together, or a reload could pay the level twice or lose its reward.
    const nlohmann::json written = nlohmann::json::parse(Preferences::GameProgress());
    EXPECT_EQ(written["save"]["coins"], 116);
    EXPECT_EQ(written["save"]["last_completed_level_number"], 2);
    EXPECT_TRUE(written["save"]["levels"].empty()) << "the paid level's progress is gone";
    app.Pause(false);
    Run(3);
    EXPECT_EQ(controller->Coins(), 116) << "paid once";
    GameConstants::shouldSave = false;
}

TEST_F(LevelCompletionTest, AnOpenPopupHoldsThePausePayment) {
    Build({}, {"main", "game"}, {"rate_us"});
    controller->SetLastCompletedLevelNumber(1);
    controller->StartLevel(2);
    FindEveryWord();
    Run(0.5);
    // Opened after the level is finished but before it is paid. The early payment then does
    // nothing: neither the coins nor the last completed number moves.
    popups->Show("rate_us");
    controller->CreditFinishedLevelBeforeSave();
    EXPECT_FALSE(controller->HasLevelCompleteCoinsAdded());
    EXPECT_EQ(controller->LastCompletedLevelNumber(), 1);
}

// Completing level 0 moves the last completed number from -1 to 0 and fills the tutorial's
// payload, not the level's. The 100 coins are only announced there: balance and tutorial flag are
// unchanged even once the page is up.
TEST_F(LevelCompletionTest, TheTutorialIsCompletedByItsOwnScreen) {
    BuildEconomy({"main", "game", "tutorial_level_complete"});
    Preferences::SetIsTutorialCompleted(false);
    controller->SetCoins(100);
    GameEvents::PlayButtonClicked();
    ASSERT_EQ(Playing(), 0);
    ASSERT_EQ(controller->LastCompletedLevelNumber(), -1);
    FindEveryWord();
    Run(1.1);
    EXPECT_EQ(controller->LastCompletedLevelNumber(), 0);
    ASSERT_TRUE(controller->LastTutorialCompletePayload().has_value());
    EXPECT_FALSE(controller->LastLevelCompletePayload().has_value());
    const TutorialCompletePayload& payload = *controller->LastTutorialCompletePayload();
    EXPECT_EQ(payload.score, 0);
    EXPECT_EQ(payload.welcomeBonusCoins, 100);
    EXPECT_EQ(payload.nextLevelNumber, 1);
    EXPECT_TRUE(Heard("tutorial_completed"));
    controller->CreditFinishedLevelBeforeSave();
    EXPECT_EQ(controller->LastCompletedLevelNumber(), 0) << "a pause in the display routine changes nothing";

    Run(1.1);
    EXPECT_EQ(Shown("tutorial_level_complete"), std::vector<std::string>{"showing:1"});
    EXPECT_EQ(controller->Coins(), 100) << "that screen pays the welcome bonus";
    EXPECT_FALSE(Preferences::IsTutorialCompleted());
}

TEST_F(LevelCompletionTest, TheEndPagesContinueFollowsTheCatalogue) {
    BuildEconomy({"main", "game", "level_complete"});
    // The last level of a chapter goes on into the next chapter at the end page's continue.
    controller->SetLastCompletedLevelNumber(3);
    controller->StartLevel(4);
    FindEveryWord();
    Run(3);
    EXPECT_EQ(Shown("level_complete").size(), 1u);
    EXPECT_EQ(Playing(), 4) << "the end page waits for the player";
    // Called as the page's continue would, with the payload's chapter flag: true for level 4, so
    // play moves on to 5, the first level of chapter 2.
    controller->OnLevelCompletePlayNextClicked(Payload().isChapterCompleted);
    EXPECT_EQ(Playing(), 5);

    // After the last level of the game the player goes home.
    controller->StartLevel(9);
    FindEveryWord();
    Run(3);
    // Level 9 also ends its chapter, but no chapter follows. The main page comes up while 9 stays
    // the level in play.
    controller->OnLevelCompletePlayNextClicked(Payload().isChapterCompleted);
    EXPECT_EQ(Playing(), 9);
    EXPECT_EQ(screens->CurrentScreenId(), "main");
}

// Level 2 leads to index 2 of chapter 1, which is level 3, since that chapter starts at 1; level 4
// leads to index 0 of chapter 2, level 5.
TEST_F(LevelCompletionTest, TheNextLevelFollowsAcrossChapters) {
    Build();
    const struct {
        int level;
        bool found;
        int chapter;
        int index;
    } cases[] = {{0, true, 1, 0}, {2, true, 1, 2}, {4, true, 2, 0}, {8, true, 2, 4}, {9, false, 2, 4}};
    for (const auto& c : cases) {
        LevelData& level = Level(c.level);
        const ActiveLevel active = controller->ActiveLevelFor(Chapter(level.PackIndex()), level);
        PackInfo* chapter = nullptr;
        int index = -1;
        EXPECT_EQ(controller->GetNextLevel(active, chapter, index), c.found) << c.level;
        // Checked even for level 9, where nothing follows: the chapter then stays that of the
        // level given. The index is checked only when a level was found.
        EXPECT_EQ(chapter, &Chapter(c.chapter)) << c.level;
        if (c.found) {
            EXPECT_EQ(index, c.index) << c.level;
        }
    }
    // A chapter without levels is passed over.
    Chapter(1).SetLevelDatas({});
    PackInfo* chapter = nullptr;
    int index = -1;
    EXPECT_TRUE(controller->GetNextLevel(controller->ActiveLevelFor(Chapter(0), Level(0)), chapter, index));
    EXPECT_EQ(chapter, &Chapter(2));
    EXPECT_EQ(index, 0);
}

TEST_F(LevelCompletionTest, ANextChapterWithoutItsArtIsDownloadedFirst) {
    Build({}, {"main", "game"}, {"asset_download"});
    controller->SetLastCompletedLevelNumber(4);
    controller->StartLevel(4);
    // A bundle name without a background prefab is what marks a chapter's art as missing.
    Chapter(2).assetBundleName = "brook_pack";
    controller->OnLevelCompletePlayNextClicked(true);
    EXPECT_EQ(GameConstants::AssetLoadingFrom, "loading_from_next_level");
    ASSERT_TRUE(popups->IsPopupActive("asset_download"));
    // Stands for the finished download, and comes before the popup closes, since closing it
    // resumes the move to level 5.
    Chapter(2).bgPrefab = "brook_bg";
    popups->ActivePopups().back()->Hide(false);
    Run(0.5);
    EXPECT_EQ(Playing(), 5);
}

TEST_F(LevelCompletionTest, AnUnfinishedBoardOrALevelLeftIsNotPaid) {
    BuildEconomy();
    controller->SetCoins(100);
    controller->SetLastCompletedLevelNumber(1);
    controller->StartLevel(2);
    ActiveLevel level = *controller->CurrentActiveLevel();
    controller->CheckForLevelCompleted(level);
    Run(1.5);
    EXPECT_FALSE(controller->IsLevelFinished());
    EXPECT_FALSE(controller->HasLevelCompleteCoinsAdded());

    // The last word found, then straight to another level before the check is done.
    FindEveryWord();
    controller->StartLevel(3);
    // Long enough for the payment of level 2 to have come due; leaving for level 3 has called it
    // off.
    Run(3);
    EXPECT_EQ(controller->Coins(), 100);
    EXPECT_EQ(controller->LastCompletedLevelNumber(), 1);
    EXPECT_FALSE(controller->HasLevelCompleteCoinsAdded());
}

// The root of 2 is 1.41, times four 5.66, which comes out as 6; level 9 gives 4 x 3 = 12. Level 0
// would give nothing by the root alone and gets the same 4 as level 1.
TEST_F(LevelCompletionTest, PointsForALevelGrowWithItsNumber) {
    Build();
    const struct {
        int level;
        int points;
    } cases[] = {{0, 4}, {1, 4}, {2, 6}, {4, 8}, {9, 12}};  // four letters times the root
    for (const auto& c : cases) {
        LevelData& level = Level(c.level);
        EXPECT_EQ(controller->CalculateGamePointsAwardedForLevel(controller->ActiveLevelFor(Chapter(level.PackIndex()), level)),
                  c.points)
            << c.level;
    }
}

} // namespace
} // namespace PTQ
