/*
 * Plays the tutorial through the running game by taps and checks what its closing page pays, shows
 * and saves. Each test builds a harness with a chosen welcome bonus, spells the tutorial and waits
 * for the end page. One then follows the page's animation to its end and on into level 1; the
 * other leaves during the animation, kills the app and starts it again on the same user folder.
 * The small helpers read the game through its singletons, so they look at whichever game is
 * running when they are called.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>
#include <fmt/format.h>
#include "engine/core/LogCapture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/TutorialCompletePayload.h"
#include "game/rewards/TutorialLevelCompleteScreen.h"
#include "game/rewards/TutorialWelcomeBonusGiftUI.h"
#include "game/rewards/UIStreak.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "tests/e2e/AnalyticsRecorder.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using ShippedGame::Controller;
using ShippedGame::LevelOnGamePage;

// Healthy services, signed out, with this welcome bonus in the remote configuration.
GameHarness::Options WithBonus(int bonus) {
    // Doubled braces are fmt's escape for a literal one, so only the single {} is filled: a bonus
    // of 100 ends up as "welcome_bonus_coins": 100 inside four nested objects.
    return {fmt::format(R"({{"backend": {{"latencySeconds": 0, "remoteConfig": {{"values": {{
        "welcome_bonus_coins": {}}}}}}}}})",
                        bonus),
            false};
}

bool OnEndPage() {
    // WaitFor polls this, and a moment without a screen manager counts as "not there yet" rather
    // than as a crash.
    const ScreenManager* screens = ScreenManager::Instance();
    return screens != nullptr && screens->IsScreenActive(ScreenIDs::tutorialLevelCompleteScreenID);
}

TutorialLevelCompleteScreen& EndPage() {
    // Call this only once OnEndPage has held, because the screen is dereferenced straight away.
    return *dynamic_cast<TutorialLevelCompleteScreen*>(
        ScreenManager::Instance()->FindScreen(ScreenIDs::tutorialLevelCompleteScreenID));
}

int HudCounter() {
    // This is the number drawn on the HUD, not the balance the controller holds; the two differ
    // while coins are flying. std::stoi throws if the text does not start with a number.
    return std::stoi(CoinController::Instance()->coinsText->GetText());
}

// A new player spells the tutorial's words by finger, each once the tutorial names it.
void PlayTutorial(GameHarness& game) {
    // A failed ASSERT returns from this helper only, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(game.TapPlay());
    ASSERT_TRUE(ShippedGame::SpellTheTutorial(game));
}

struct Bonus {
    const char* language;
    int coins;
    // The coin controller is handed one coin per ten and flies five at most.
    int sources;
    // The highest number of coins seen in the air at one moment, not the number launched in total.
    int flying;
};

// GoogleTest finds this by argument-dependent lookup and prints the case in words when it fails;
// it has to stay in the namespace of Bonus.
void PrintTo(const Bonus& bonus, std::ostream* out) {
    *out << bonus.language << " with " << bonus.coins << " coins";
}

class TutorialEndPage : public ::testing::TestWithParam<Bonus> {};

// The tutorial ends on its own page: the points count over from the points widget, the gift
// opens on the welcome bonus and its coins fly to the HUD counter, the game leaves the tutorial
// and the play button opens level 1.
TEST_P(TutorialEndPage, PaysTheBonusCountsThePointsAndPlaysOnIntoLevelOne) {
    const Bonus& c = GetParam();
    GameHarness game(WithBonus(c.coins));
    game.UseLanguage(c.language);
    game.GiveConsent();
    ASSERT_TRUE(game.StartGame());
    // The recorder and the log capture exist before the tutorial is played, so the end page's
    // events and its coin flight line fall within their lifetime.
    AnalyticsRecorder analytics;
    engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(PlayTutorial(game));
    // Both baselines are read after the last word and before the wait for the page, so the checks
    // below measure only what the page adds.
    const int balance = Controller().Coins();
    const int points = Controller().GamePoints();

    ASSERT_TRUE(game.WaitFor(OnEndPage, 10.0));
    const int score = Controller().LastTutorialCompletePayload().value().score;
    // With a score of zero, the expected points before and after would be equal and the count
    // would prove nothing.
    EXPECT_GT(score, 0);
    EXPECT_TRUE(Preferences::IsTutorialCompleted()) << "marked finished as the page shows";
    // The controller is paid as soon as the page shows, while the HUD still has the old number;
    // the flying coins bring it up to date later.
    EXPECT_EQ(Controller().Coins(), balance + c.coins);
    EXPECT_EQ(Controller().GamePoints(), points + score);
    EXPECT_EQ(HudCounter(), balance) << "the counter waits for the coins";

    TutorialLevelCompleteScreen& page = EndPage();
    int mostFlying = 0;
    bool panelOut = false;
    bool shotPoints = false;
    bool shotGift = false;
    // What matters here passes by during the animation, so the condition also records it on each
    // poll. It ends the wait only when the page stops animating.
    ASSERT_TRUE(game.WaitFor(
        [&] {
            mostFlying = std::max(mostFlying, CoinController::Instance()->FlyingCoins());
            // Once true this stays true, since the panel need not still be at endPos when the wait
            // is over.
            panelOut = panelOut || UIStreak::Instance()->streakRect->AnchoredPosition() == UIStreak::Instance()->endPos;
            // The first text that differs from the old points shows that the count has begun; the
            // flag keeps it to one picture.
            if (!shotPoints && page.txtIntelligenceScore->GetText() != std::to_string(points)) {
                shotPoints = true;
                game.Screenshot(fmt::format("tutorial_end_{}_1_points", c.language));
            }
            if (!shotGift && page.welcomeGiftUI->gameObject().ActiveInHierarchy() &&
                page.welcomeGiftUI->coinTextCG->Alpha() >= 1.0f) {
                shotGift = true;
                game.Screenshot(fmt::format("tutorial_end_{}_2_gift", c.language));
            }
            return !page.IsAnimating();
        },
        20.0));
    game.App().Advance(0.6);
    game.Screenshot(fmt::format("tutorial_end_{}_3_done", c.language));

    EXPECT_TRUE(panelOut) << "the points widget came out for the count";
    EXPECT_EQ(page.txtIntelligenceScore->GetText(), std::to_string(points + score));
    EXPECT_EQ(mostFlying, c.flying);
    // A bonus too small for any coin must log no flight at all, so with 0 sources the expected
    // count is 0, not one line about 0 sources.
    EXPECT_EQ(log.Count(fmt::format("coin flight from {} sources", c.sources)), c.sources > 0 ? 1u : 0u);
    EXPECT_EQ(HudCounter(), balance + c.coins) << "the counter ends on the new balance";
    EXPECT_EQ(GameConstants::CurrentGameState, GameStates::Game);
    // Comparing the whole list checks the order too: the page is reported before the bonus is
    // collected, and neither event comes twice.
    EXPECT_EQ(analytics.Only({"tutorial_level_end_screen_shown", "tutorial_welcome_bonus_collected"}),
              (std::vector<std::string>{
                  fmt::format("tutorial_level_end_screen_shown{{internet_status=online,welcome_bonus={},"
                              "user_type=fresh_install}}",
                              c.coins),
                  "tutorial_welcome_bonus_collected"}));

    ASSERT_TRUE(game.TapTutorialPlay());
    EXPECT_TRUE(game.WaitFor([] { return LevelOnGamePage(1); }, 10.0)) << "play opens level 1";
    EXPECT_EQ(Controller().Coins(), balance + c.coins) << "nothing paid twice";
}

// One coin per ten, five in the air at most: 100 gives 10 sources and 5 flying, 30 gives 3 and 3,
// and 9 gives none, so that bonus is paid without a flight.
INSTANTIATE_TEST_SUITE_P(Bonuses, TutorialEndPage,
                         ::testing::Values(Bonus{"en", 100, 10, 5}, Bonus{"ru", 9, 0, 0}, Bonus{"pt", 30, 3, 3}),
                         [](const ::testing::TestParamInfo<Bonus>& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores, such as en_100.
                             return fmt::format("{}_{}", info.param.language, info.param.coins);
                         });

// The player leaves the app a frame after the page shows; the system ends it. The next run
// finds the tutorial finished, the bonus and the points kept, and plays on from level 1.
TEST(TutorialEndPageRestart, WhatThePagePaysAtOnceSurvivesLeavingTheApp) {
    // Declared outside the block so that the folder outlives the first harness and can be handed
    // to the second.
    std::shared_ptr<GameHarness::UserFolder> folder;
    int balance = 0;
    int points = 0;
    {
        GameHarness game(WithBonus(100));
        folder = game.Folder();
        game.GiveConsent();
        ASSERT_TRUE(game.StartGame());
        ASSERT_NO_FATAL_FAILURE(PlayTutorial(game));
        ASSERT_TRUE(game.WaitFor(OnEndPage, 10.0));
        game.App().RunFrames(1);
        balance = Controller().Coins();
        points = Controller().GamePoints();
        // This makes sure the app is left in the middle of the animation; otherwise the test would
        // only show that a finished page is saved.
        EXPECT_TRUE(EndPage().IsAnimating());
        // The pause comes before the kill, as when a player leaves and the system then ends the
        // app.
        game.PauseAndResume();
        game.Kill();
    }
    GameHarness again(folder, WithBonus(100));
    again.GiveConsent();
    ASSERT_TRUE(again.StartGame());
    EXPECT_TRUE(Preferences::IsTutorialCompleted());
    EXPECT_EQ(Controller().Coins(), balance);
    EXPECT_EQ(Controller().GamePoints(), points);
    // The finished tutorial does not count as a level, so play leads to level 1.
    EXPECT_EQ(Controller().LastCompletedLevelNumber(), 0);
    ASSERT_TRUE(again.TapPlay());
    EXPECT_TRUE(again.WaitFor([] { return LevelOnGamePage(1); }, 10.0));
}

} // namespace
} // namespace PTQ
