/*
 * Plays the ends of levels by finger and checks what the level-complete page shows, what is paid
 * and which events are recorded. The first run finishes levels 14 and 15 and so meets the regular
 * panel, the scratch card and the chapter transition. The second run starts on the same user
 * folder and replays level 3 through the chapter and level lists. PlayTheBoard brings each level
 * to its end page, and the checks then compare the texts on the page with the balance held by the
 * game controller.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScratchImage.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelSaveData.h"
#include "game/core/Preferences.h"
#include "game/core/UnlockState.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/menus/UIHudBar.h"
#include "game/rewards/ChapterUnlockTransitionUI.h"
#include "game/rewards/LevelCompleteScreen.h"
#include "game/rewards/RegularPanelUI.h"
#include "game/rewards/ReplayPanelUI.h"
#include "game/rewards/ScratchCardUI.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "tests/e2e/AnalyticsRecorder.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using ShippedGame::Controller;
using ShippedGame::LevelOnGamePage;

// The reference is good only for the game that is running. The first run keeps one across levels
// 14 and 15, while the second run has to call this again.
LevelCompleteScreen& Page() {
    return *static_cast<LevelCompleteScreen*>(ScreenManager::Instance()->FindScreen(ScreenIDs::levelCompletedScreenID));
}

// Answers false while there is no screen manager, so it can be polled at any time inside a wait.
bool On(std::string_view page) {
    const ScreenManager* screens = ScreenManager::Instance();
    return screens != nullptr && screens->IsScreenActive(page);
}

// Throws instead of returning null, so a missing item fails the test with its name and callers can
// tap the result directly.
engine::GameObject& Find(const std::string& name) {
    engine::GameObject* found = ScreenManager::Instance()->gameObject().FindDescendant(name);
    if (found == nullptr) {
        throw std::runtime_error("nothing named " + name);
    }
    return *found;
}

// Reads the coins from the text on screen, not from the controller, so comparing the two shows
// whether the counter has caught up with the balance. The text must start with a number, or stoi
// throws.
int Counter() {
    return std::stoi(CoinController::Instance()->coinsText->GetText());
}

// Puts the level's introductions away and spells its board by finger.
void PlayTheBoard(GameHarness& game, int number) {
    ASSERT_TRUE(game.WaitFor([number] { return LevelOnGamePage(number); }, 20.0)) << "level " << number;
    game.App().Advance(2.0);
    GameController& controller = Controller();
    for (const WordData& word : controller.CurrentActiveLevel()->Level()->Words()) {
        // Progress is fetched anew for each word, because the word spelled before has changed it
        // and finishing the level may leave none. In that case the remaining words are skipped.
        const LevelSaveData* progress = controller.CurrentActiveLevel()->Progress();
        if (progress == nullptr || controller.IsLevelFinished()) {
            break;
        }
        // Words already found are passed over, so a board that is partly solved can be finished
        // from where it stands.
        if (std::ranges::find(progress->foundWords, word.Word()) == progress->foundWords.end()) {
            ASSERT_TRUE(game.SpellOnWheel(word.Word())) << word.Word();
            // The letters must come to rest before the next round reads the progress and spells
            // again.
            ASSERT_TRUE(game.WaitFor([&] { return !controller.IsAnimatingLetters(); }, 8.0));
        }
    }
    ASSERT_TRUE(game.WaitFor([] { return On(ScreenIDs::levelCompletedScreenID); }, 15.0)) << "the page opens";
}

// A returning player in English near the end of the first chapter: a level ends on the regular
// panel, the chapter's last one on the scratch card and the unlock of the next chapter; after a
// restart a replayed level ends on the replay panel, whose home button leads home.
TEST(LevelEnd, ARegularEndAChapterEndAndAReplayAcrossARestart) {
    auto folder = std::make_shared<GameHarness::UserFolder>();
    {
        GameHarness game(folder);
        // With 13 levels completed, level 14 is next: the last but one of a chapter of 15, so the
        // run meets a regular end first and a chapter end straight after.
        ShippedGame::StoreProgressUpTo(13);
        // Every powerup met before, so no introduction stands between the player and the wheel.
        Preferences::SetHintUnlockState(UnlockState::Normal);
        Preferences::SetShuffleUnlockState(UnlockState::Normal);
        Preferences::SetBullsEyeUnlockState(UnlockState::Normal);
        Preferences::SetFireworksUnlockState(UnlockState::Normal);
        ASSERT_TRUE(game.Settings().Save());
        game.GiveConsent();
        ASSERT_TRUE(game.StartGame());
        ASSERT_TRUE(game.TapPlay());
        AnalyticsRecorder analytics;

        ASSERT_NO_FATAL_FAILURE(PlayTheBoard(game, 14));
        LevelCompleteScreen& page = Page();
        EXPECT_EQ(page.levelText->GetText(), "Level complete!");
        EXPECT_EQ(page.chapterNameText->GetText(), "Morning Meadow");
        // Must be read as soon as the page opens: the text starts at the old count, 13, and has
        // moved to 14 by the time the continue button can be tapped.
        EXPECT_EQ(page.chapterProgressText->GetText(), "13 / 15");
        ASSERT_TRUE(game.WaitUntilTappable(*GameHarness::ContinueButton(), 20.0));
        EXPECT_EQ(page.chapterProgressText->GetText(), "14 / 15");
        // Compared only after the button is ready, since the counter trails the balance while the
        // coins are still flying.
        EXPECT_EQ(Counter(), Controller().Coins()) << "the coins flew to the counter";
        EXPECT_TRUE(page.regularPanelUI->IsMultiplierOffered());
        game.Screenshot("level_end_regular");
        ASSERT_TRUE(game.TapContinue());
        ASSERT_TRUE(game.WaitFor([] { return LevelOnGamePage(15); }, 10.0));
        EXPECT_EQ(analytics.Count("end_screen_shown"), 1);
        EXPECT_EQ(analytics.Count("end_screen_continue_clicked"), 1);

        // The chapter's last level: its reward waits on the scratch card, then the next chapter opens.
        const int balanceBefore = Controller().Coins();
        ASSERT_NO_FATAL_FAILURE(PlayTheBoard(game, 15));
        EXPECT_EQ(page.levelText->GetText(), "Chapter complete!");
        ScratchCardUI& card = *page.scratchCardUI;
        // Both conditions matter: the panel has to be fully faded in for the screenshot, and the
        // image has to take touches before a finger can scratch it.
        ASSERT_TRUE(game.WaitFor([&] { return card.panelCG->Alpha() == 1.0f && card.scratchingImage->TakesTouches(); },
                                 20.0))
            << "the scratch card comes up";
        EXPECT_FALSE(page.levelCompleteElementsObject->ActiveSelf());
        EXPECT_EQ(page.chapterProgressText->GetText(), "15 / 15");
        game.Screenshot("level_end_scratch_card");
        // The balance has already grown before the card is scratched, so the reward is simply the
        // difference. If it went from 200 to 250, the card must read 50, and the balance must
        // still be 250 after the no-thanks button and the transition.
        const int reward = Controller().Coins() - balanceBefore;
        EXPECT_EQ(card.txtCoinValue->GetText(), std::to_string(reward));
        ASSERT_TRUE(game.ScratchAcross(card.scratchingImage->gameObject(), 5));
        ASSERT_TRUE(game.WaitUntilTappable(card.btnNoThanks->gameObject(), 5.0));
        game.Screenshot("level_end_scratched");
        game.Tap(card.btnNoThanks->gameObject());
        ChapterUnlockTransitionUI& transition = *page.chapterUnlockTransition;
        ASSERT_TRUE(game.WaitFor([&] { return transition.gameObject().ActiveInHierarchy(); }, 10.0));
        game.App().Advance(1.5);
        game.Screenshot("level_end_transition");
        ASSERT_TRUE(game.WaitFor([] { return LevelOnGamePage(16); }, 20.0)) << "the next chapter's first level";
        EXPECT_EQ(Controller().Coins(), balanceBefore + reward) << "nothing paid twice";
        EXPECT_EQ(Counter(), Controller().Coins());
        EXPECT_EQ(analytics.Count("chapter_transition_start"), 1);
        // The doubled braces are fmt's way to write literal ones. With a reward of 50 the expected
        // event ends in "reward_value=50}". The event carries the number of the new chapter, 2,
        // but that of the level just finished, 15.
        EXPECT_EQ(analytics.Only({"chapter_started"}),
                  std::vector<std::string>{fmt::format(
                      "chapter_started{{chapter_name=Quiet Brook,chapter_num=2,level_num=15,reward_value={}}}", reward)});
        game.PauseAndResume();
        game.Kill();
    }

    // Built after the first harness has left its scope, on the same folder, so the 15 completed
    // levels checked below can only come from what was stored.
    GameHarness again(folder);
    again.GiveConsent();
    ASSERT_TRUE(again.StartGame());
    again.App().Advance(3.0);
    EXPECT_EQ(Controller().LastCompletedLevelNumber(), 15);
    AnalyticsRecorder analytics;
    // Through the lists into a completed level of the first chapter.
    ScreenManager::Instance()->Show(ScreenIDs::chapterScreenID);
    ASSERT_TRUE(again.WaitFor([] { return On(ScreenIDs::chapterScreenID); }, 2.0));
    ASSERT_TRUE(again.WaitUntilTappable(Find("PackItem_Morning Meadow"), 5.0));
    again.PullDown(400.0f);
    again.Tap(Find("PackItem_Morning Meadow"));
    ASSERT_TRUE(again.WaitFor([] { return On(ScreenIDs::levelScreenID); }, 2.0));
    ASSERT_TRUE(again.WaitUntilTappable(Find("LevelItem_3"), 5.0));
    again.PullDown(500.0f);
    again.Tap(Find("LevelItem_3"));
    // Balance and points are noted before the first word of the replay, so anything it paid would
    // show as a difference later.
    const int balance = Controller().Coins();
    const int points = Controller().GamePoints();
    ASSERT_NO_FATAL_FAILURE(PlayTheBoard(again, 3));

    LevelCompleteScreen& page = Page();
    EXPECT_EQ(page.levelText->GetText(), "Completed again!");
    EXPECT_FALSE(page.chapterProgressCG->gameObject().ActiveSelf()) << "a replay shows no progress";
    EXPECT_FALSE(page.regularPanelUI->gameObject().ActiveSelf());
    ReplayPanelUI& replay = *page.replayPanelUI;
    // Waiting for the home button lets the page finish its opening first, so a late payment would
    // still be caught by the checks below.
    ASSERT_TRUE(again.WaitUntilTappable(replay.btnHome->gameObject(), 20.0));
    EXPECT_EQ(Controller().Coins(), balance) << "a replay without bonus words pays nothing";
    EXPECT_EQ(Controller().GamePoints(), points);
    EXPECT_EQ(Counter(), Controller().Coins());
    again.Screenshot("level_end_replay");
    again.Tap(replay.btnHome->gameObject());
    ASSERT_TRUE(again.WaitFor([] { return On(ScreenIDs::mainScreenID); }, 5.0));
    // The whole list is compared, so a second event of this name would fail the check just as a
    // missing one would.
    EXPECT_EQ(analytics.Only({"replay_end_screen_home_clicked"}),
              std::vector<std::string>{"replay_end_screen_home_clicked{level_num=3}"});
    EXPECT_EQ(Controller().LastCompletedLevelNumber(), 15) << "a replay moves nothing on";
}

} // namespace
} // namespace PTQ
