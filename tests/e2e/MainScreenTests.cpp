/*
 * Runs the whole game through GameHarness and checks the home page against what it tells the rest
 * of the game: HUD and promotion events, analytics, the play button's label, and the pending-level
 * report. Preferences are written before StartGame, so a run begins as the player the test
 * describes. HudRecorder and AnalyticsRecorder come next and turn what they hear into text lines,
 * which the tests search or compare whole. Time moves only through the harness, so the waits in
 * seconds pin down where the intro or the outro stands.
 */
#include <memory>
#include <string>
#include <vector>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/UIMainScreen.h"
#include "game/ui/ScreenManager.h"
#include "tests/e2e/AnalyticsRecorder.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using ShippedGame::Controller;
using ShippedGame::LevelOnGamePage;

// Spelled as the HUD events carry them, so a prefix plus a key equals a recorded line. btn_back
// and title_cg stay out because the intro hides those two; the second test checks them by name.
const GameEvents::Keys kMenuButtons{"btn_coins", "btn_chapter", "btn_settings", "btn_achievements"};

// What the HUD and the promotions are told, in order, as "shown:key" / "hidden:key",
// "usable:key" / "unusable:key" and "promotion:on" / "promotion:off".
struct HudRecorder {
    engine::Lifetime life;
    // Grows in the order of arrival and is not trimmed here. A test that wants the lines of one
    // step alone clears it first, as the outro loop does.
    std::vector<std::string> told;

    HudRecorder() {
        // The event's flag is read as "shown", whatever the event's name suggests: true is
        // recorded as "shown:", false as "hidden:".
        GameEvents::OnDisableHudButtons.Add(this, &HudRecorder::OnShown);
        GameEvents::OnButtonInteractionChanged.Add(this, &HudRecorder::OnUsable);
        // Both promotion events end in one handler, so a "promotion:on" line tells that one of the
        // two was switched on, not which.
        GameEvents::OnShowAppPromotion.Add(this, &HudRecorder::OnPromotion);
        GameEvents::OnShowSocialPromotion.Add(this, &HudRecorder::OnPromotion);
    }
    engine::LifetimeToken Token() const { return life.Token(); }
    // Compares whole lines at any position, so it says that something was told, not when or how
    // often. Where order and number matter, compare `told` itself.
    bool Heard(const std::string& line) const { return std::ranges::find(told, line) != told.end(); }

private:
    void OnShown(const GameEvents::Keys& keys, bool shown) {
        // One event with several keys becomes one line per key, in the order of the keys: {"a",
        // "b"} with false gives "hidden:a", "hidden:b". A test need not know how the keys were
        // spread over events.
        for (const std::string& key : keys) {
            told.push_back((shown ? "shown:" : "hidden:") + key);
        }
    }
    void OnUsable(const GameEvents::Keys& keys, bool usable) {
        for (const std::string& key : keys) {
            told.push_back((usable ? "usable:" : "unusable:") + key);
        }
    }
    void OnPromotion(bool on) { told.push_back(on ? "promotion:on" : "promotion:off"); }
};

UIMainScreen& MainPage() {
    // The cast gives null for a missing page and for a page of another type, so both end in the
    // exception, which gtest reports as a failed test. The screen manager must exist already; wait
    // for IsMainUp first.
    auto* page = dynamic_cast<UIMainScreen*>(ScreenManager::Instance()->FindScreen("main"));
    if (page == nullptr) {
        throw std::runtime_error("no main screen");
    }
    return *page;
}

// The main screen shown again from another page, its intro played out.
void ShowMainAgain(GameHarness& game) {
    ScreenManager::Instance()->HideScreen("main");
    ScreenManager::Instance()->Show("main");
    // As long as the tests give the first intro. The next test shows why: at 0.4 seconds the title
    // is still growing, at 1.5 everything has arrived.
    game.App().Advance(1.5);
}

// Polled by WaitFor while the game is still starting, hence the null test, which must stay on the
// left to keep the second call off a missing manager.
bool IsMainUp() { return ScreenManager::Instance() != nullptr && ScreenManager::Instance()->IsScreenActive("main"); }

TEST(MainScreen, BeforeTheTutorialOffersPlayAloneAndOpensTheTutorialLevel) {
    GameHarness game;
    game.GiveConsent();
    // Both recorders must listen before StartGame: the page speaks during its intro, and a later
    // listener could miss lines the checks below rely on.
    AnalyticsRecorder analytics;
    HudRecorder hud;
    ASSERT_TRUE(game.StartGame());
    ASSERT_TRUE(game.WaitFor(IsMainUp, 10.0));
    game.App().Advance(1.5);
    game.Screenshot("main_screen_before_tutorial");

    UIMainScreen& page = MainPage();
    EXPECT_EQ(page.txtBtnPlay->GetText(), "Play");
    for (const std::string& key : kMenuButtons) {
        // Hiding and disabling are separate events, so both lines are required. The third check
        // rules out that the button was shown even for a moment since the start.
        EXPECT_TRUE(hud.Heard("hidden:" + key)) << key;
        EXPECT_TRUE(hud.Heard("unusable:" + key)) << key;
        EXPECT_FALSE(hud.Heard("shown:" + key)) << key;
    }
    EXPECT_FALSE(hud.Heard("promotion:on"));
    EXPECT_FALSE(page.intelligenceObject->ActiveSelf()) << "no points before the tutorial";
    // Asking for both names lets a one-element result prove two things: the tutorial's event came
    // once, and the regular one did not come.
    EXPECT_EQ(analytics.Only({"main_screen_shown", "tutorial_main_screen_shown"}),
              std::vector<std::string>{"tutorial_main_screen_shown{internet_status=online,sign_in_state=GUEST}"});
    EXPECT_FLOAT_EQ(page.btnPlay->transform().AnchoredPosition().y, page.tutorialPlayYPos);

    ASSERT_TRUE(game.TapPlay());
    ASSERT_TRUE(game.WaitFor([] { return LevelOnGamePage(0); }, 10.0));
    EXPECT_EQ(analytics.Only({"main_screen_play_clicked"}),
              std::vector<std::string>{"main_screen_play_clicked{level_num=0}"});
    EXPECT_EQ(GameConstants::StartLevelFrom, "game");
}

// After the tutorial: the intro brings in the HUD's menu buttons and the points; each way out
// hides what its target has no use for and goes on once, when the play button has shrunk away.
TEST(MainScreen, ShowsTheMenuAndLeavesTowardsEachTargetWithItsOwnHud) {
    GameHarness game;
    // Has to be stored before StartGame, so that the page's first show is already that of a player
    // past the tutorial.
    Preferences::SetIsTutorialCompleted(true);
    game.GiveConsent();
    AnalyticsRecorder analytics;
    HudRecorder hud;
    ASSERT_TRUE(game.StartGame());
    ASSERT_TRUE(game.WaitFor(IsMainUp, 10.0));
    // Splits the intro in two. After 0.4 seconds neither the analytics event nor the buttons may
    // have gone out; the further 1.1 seconds make 1.5 in all, and then they must have.
    game.App().Advance(0.4);
    UIMainScreen& page = MainPage();
    EXPECT_EQ(analytics.Count("main_screen_shown"), 0) << "the title is still growing in";
    EXPECT_FALSE(hud.Heard("shown:btn_coins"));
    game.App().Advance(1.1);
    game.Screenshot("main_screen");

    for (const std::string& key : kMenuButtons) {
        EXPECT_TRUE(hud.Heard("shown:" + key)) << key;
        EXPECT_TRUE(hud.Heard("usable:" + key)) << key;
    }
    EXPECT_TRUE(hud.Heard("hidden:btn_back"));
    EXPECT_TRUE(hud.Heard("hidden:title_cg"));
    EXPECT_TRUE(hud.Heard("promotion:on"));
    EXPECT_EQ(analytics.Only({"main_screen_shown", "tutorial_main_screen_shown"}),
              std::vector<std::string>{
                  "main_screen_shown{internet_status=online,sign_in_state=GUEST,user_type=fresh_install}"});
    // Nothing beyond the tutorial has been completed, so the next level is 1.
    EXPECT_EQ(page.txtBtnPlay->GetText(), "Level 1");
    EXPECT_TRUE(page.intelligenceObject->ActiveSelf());
    EXPECT_TRUE(page.IsTitleAnimPlaying());
    engine::RectTransform& title = page.titleAnimator->transform();
    EXPECT_FLOAT_EQ(title.LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(title.AnchoredPosition().y, page.titleEndPosY);
    EXPECT_FLOAT_EQ(page.btnPlay->transform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(page.btnPlay->transform().AnchoredPosition().y, page.regularPlayYPos);

    struct Target {
        const char* id;
        std::vector<std::string> hidden;
    };
    // The order within a row counts, because `told` is compared whole. btn_coins is missing for
    // the chapter and store targets, so the coins must stay up there. The empty row for "level"
    // demands that nothing at all is told.
    const std::vector<Target> targets{
        {"game", {"btn_achievements", "btn_chapter", "btn_coins", "btn_settings"}},
        {"chapter", {"btn_achievements", "btn_chapter", "btn_settings"}},
        {"store", {"btn_achievements", "btn_chapter", "btn_settings"}},
        {"level", {}},
    };
    for (const Target& target : targets) {
        SCOPED_TRACE(target.id);
        ShowMainAgain(game);
        // Cleared only after the page is back, since the intro has told lines of its own that
        // would spoil the comparison.
        hud.told.clear();
        int finished = 0;
        // A counter rather than a flag, so that a second call would show as 2.
        GameEvents::MainScreenOutroStart([&finished] { ++finished; }, target.id);
        std::vector<std::string> expected;
        for (const std::string& key : target.hidden) {
            expected.push_back("hidden:" + key);
        }
        // No frame has run since the call, so the hiding must happen within MainScreenOutroStart
        // itself and not at the end of the animation.
        EXPECT_EQ(hud.told, expected);
        game.App().Advance(0.45);
        EXPECT_EQ(finished, 0) << "the play button is still shrinking";
        // Together the two steps bracket the end between 0.45 and 0.55 seconds. The whole second
        // after that gives a repeated callback time to show.
        game.App().Advance(0.1);
        EXPECT_EQ(finished, 1);
        game.App().Advance(1.0);
        EXPECT_EQ(finished, 1);
        EXPECT_FLOAT_EQ(title.AnchoredPosition().y, 630.0f);
        EXPECT_FLOAT_EQ(page.btnPlay->transform().LocalScale().x, 0.0f);
    }
}

// The label names the next level, and past the end of the catalogue the last one.
TEST(MainScreen, ThePlayButtonNeverNamesALevelBeyondTheLastOne) {
    GameHarness game;
    Preferences::SetIsTutorialCompleted(true);
    game.GiveConsent();
    ASSERT_TRUE(game.StartGame());
    ASSERT_TRUE(game.WaitFor(IsMainUp, 10.0));
    // Taken from the running game, so the last rows follow the size of the catalogue: with 100
    // levels they would be 99 giving 100, and 100 giving 100.
    const int last = Controller().GetLastLevelOfGame();
    ASSERT_GT(last, 2);
    struct Row {
        int lastCompleted;
        int shown;
    };
    // The label is the completed level plus one, capped at the last level. The final row is the
    // one that tests the cap.
    for (const Row& row : {Row{0, 1}, Row{5, 6}, Row{last - 1, last}, Row{last, last}}) {
        SCOPED_TRACE(row.lastCompleted);
        Controller().SetLastCompletedLevelNumber(row.lastCompleted);
        ShowMainAgain(game);
        EXPECT_EQ(MainPage().txtBtnPlay->GetText(), fmt::format("Level {}", row.shown));
    }
    // The page is not shown again here, so the label has to change while it is up. The last row
    // left the completed level at `last`, so the cap is tested in Russian too.
    Tormelin::Localization::LocalizationHandler::ChangeLanguage(Tormelin::Localization::LanguageType::Russian);
    EXPECT_EQ(MainPage().txtBtnPlay->GetText(), fmt::format("Уровень {}", last)) << "a language change relabels it";
}

// A level left by back is remembered: a play tap in the same run reports it as such; a quit
// stores it, and the first play tap of the next run reports it from there, once.
TEST(MainScreen, ALevelLeftMidwayIsReportedAtTheNextPlayTapInThisRunOrTheNext) {
    // Outlives the three harnesses below, which share it: what one run stores, the next one reads.
    // The end of a block destroys its harness, and that is the quit the checks speak of.
    std::shared_ptr<GameHarness::UserFolder> folder;
    {
        GameHarness game;
        folder = game.Folder();
        Preferences::SetIsTutorialCompleted(true);
        game.GiveConsent();
        AnalyticsRecorder analytics;
        ASSERT_TRUE(game.StartGame());
        ASSERT_TRUE(game.TapPlay());
        ASSERT_TRUE(game.WaitFor([] { return LevelOnGamePage(1); }, 10.0));
        // As the back routing leaves it when the player backs out of a level.
        GameConstants::IsMidLevelQuit = true;
        ScreenManager::Instance()->Home();
        ASSERT_TRUE(game.TapPlay());
        // The tap takes the flag down as it reports. Left standing, it would be reported again at
        // the next tap.
        EXPECT_FALSE(GameConstants::IsMidLevelQuit);
        EXPECT_EQ(analytics.Count("main_play_click_pending_same_sess"), 1);
        EXPECT_EQ(analytics.Count("main_play_click_pending_new_sess"), 0);
        ASSERT_TRUE(game.WaitFor([] { return LevelOnGamePage(1); }, 10.0));

        // Left a second time, now without a play tap to use the flag up, so it still stands when
        // the block ends.
        GameConstants::IsMidLevelQuit = true;
        ScreenManager::Instance()->Home();
        game.App().Advance(1.0);
        // Two flags share a name: the one in GameConstants belongs to the running game, the one in
        // Preferences is what the next run reads.
        EXPECT_FALSE(Preferences::IsMidLevelQuit()) << "stored only when the app quits";
    }
    {
        GameHarness game(folder);
        game.GiveConsent();
        // Read before StartGame and the tap, since the tap below clears it.
        EXPECT_TRUE(Preferences::IsMidLevelQuit()) << "the quit stored it";
        AnalyticsRecorder analytics;
        ASSERT_TRUE(game.StartGame());
        ASSERT_TRUE(game.TapPlay());
        EXPECT_EQ(analytics.Count("main_play_click_pending_new_sess"), 1);
        EXPECT_EQ(analytics.Count("main_play_click_pending_same_sess"), 0);
        EXPECT_FALSE(Preferences::IsMidLevelQuit());
        ASSERT_TRUE(game.WaitFor([] { return LevelOnGamePage(1); }, 10.0));
    }
    {
        GameHarness game(folder);
        game.GiveConsent();
        // The run before ended with level 1 on the page but without the flag set, so merely being
        // in a level at the quit does not count as leaving it.
        EXPECT_FALSE(Preferences::IsMidLevelQuit()) << "a quit without a level left stores nothing";
        AnalyticsRecorder analytics;
        ASSERT_TRUE(game.StartGame());
        ASSERT_TRUE(game.TapPlay());
        EXPECT_EQ(analytics.Count("main_play_click_pending_new_sess"), 0);
        EXPECT_EQ(analytics.Only({"main_screen_play_clicked"}),
                  std::vector<std::string>{"main_screen_play_clicked{level_num=1}"});
    }
}

} // namespace
} // namespace PTQ
