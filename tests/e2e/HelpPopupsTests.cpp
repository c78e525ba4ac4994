/*
 * Takes a returning player through the help popups and prompts in one run, then starts a second
 * run on the same user folder to see what the prompts stored. Opened shows a popup by id straight
 * through the PopupManager, without the menus that lead to it, and TapIn presses a named button
 * inside it. The forced update comes last because it is left open when the first run ends.
 */
#include <gtest/gtest.h>
#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Preferences.h"
#include "game/menus/HowToPlayPopup.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenManager.h"
#include "tests/e2e/AnalyticsRecorder.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using ShippedGame::HudPart;
using ShippedGame::PopupObject;

// Answers false while there is no ScreenManager, so it can be polled from the start of a run.
bool IsMainUp() {
    const ScreenManager* screens = ScreenManager::Instance();
    return screens != nullptr && screens->IsScreenActive("main");
}

// Needs a started game, since it uses the PopupManager at once. The second of running lets the
// popup finish opening before its state is read.
bool Opened(GameHarness& game, std::string_view id) {
    PopupManager::Instance()->Show(id);
    game.App().Advance(1.0);
    return PopupManager::Instance()->IsPopupActive(id);
}

// A fatal assertion ends this helper alone: the failure is recorded, but the calling test goes on
// to its next step.
void TapIn(GameHarness& game, std::string_view id, std::string_view button) {
    engine::GameObject* target = PopupObject(id).FindDescendant(button);
    ASSERT_NE(target, nullptr) << button;
    ASSERT_TRUE(game.WaitUntilTappable(*target, 3.0)) << button;
    game.Tap(*target);
    game.App().Advance(1.0);
}

// A returning player opens each help popup over the home page, the way the settings and the
// level-end prompts open them, and comes back on a second run to be asked again.
TEST(HelpPopups, OpenOverTheHomePageAndRememberThePromptsAcrossRuns) {
    auto folder = std::make_shared<GameHarness::UserFolder>();
    {
        GameHarness game(folder);
        game.GiveConsent();
        ShippedGame::StoreProgressUpTo(7);
        AnalyticsRecorder analytics;
        ASSERT_TRUE(game.StartGame());
        ASSERT_TRUE(game.WaitFor(IsMainUp, 10.0));
        game.App().Advance(1.5);

        ASSERT_TRUE(Opened(game, PopupIDs::howtoplayPopupID));
        game.Screenshot("help_how_to_play");
        auto* pager = PopupObject(PopupIDs::howtoplayPopupID).GetComponentInChildren<engine::ScrollRect>();
        ASSERT_NE(pager, nullptr);
        EXPECT_EQ(pager->PageCount(), static_cast<int>(HowToPlayPopup::kPageCount));
        // Pages count from 0, so 2 is the third page, as the screenshot's name says.
        pager->GoToPage(2, false);
        game.App().Advance(0.5);
        game.Screenshot("help_how_to_play_page_3");
        TapIn(game, PopupIDs::howtoplayPopupID, "Close");

        ASSERT_TRUE(Opened(game, PopupIDs::supportPopup));
        game.Screenshot("help_support");
        TapIn(game, PopupIDs::supportPopup, "btn_email");
        ASSERT_FALSE(engine::Device::OpenedUrls().empty());
        // In a link %0A is a line break and %3A a colon, so the mail must hold the lines "Level:8"
        // and "Screen:540x960". The level is 8 because progress was stored up to 7.
        EXPECT_NE(engine::Device::OpenedUrls().back().find("%0ALevel%3A8%0AScreen%3A540x960"), std::string::npos)
            << engine::Device::OpenedUrls().back();
        TapIn(game, PopupIDs::supportPopup, "Close");

        ASSERT_TRUE(Opened(game, PopupIDs::rateusPopupID));
        game.Screenshot("help_rate_us");
        TapIn(game, PopupIDs::rateusPopupID, "btn_rate");
        game.PauseAndResume();
        EXPECT_EQ(analytics.Count("rateus_rate_now_resumed"), 1);

        ASSERT_TRUE(Opened(game, PopupIDs::pnsPopup));
        game.Screenshot("help_notifications");
        TapIn(game, PopupIDs::pnsPopup, "btn_later");

        // Opened passes no data, so Show is called directly here. The flag travels as a
        // std::string, because a std::any gives its value back only as the exact type put in.
        PopupManager::Instance()->Show(PopupIDs::appUpdatePopup, UIData{std::vector<std::any>{std::string("True")}});
        game.App().Advance(1.0);
        game.Screenshot("help_forced_update");
        EXPECT_FALSE(PopupObject(PopupIDs::appUpdatePopup).FindDescendant("Close")->ActiveSelf());
        EXPECT_TRUE(IsMainUp());
    }
    GameHarness again(folder);
    ASSERT_TRUE(again.StartGame());
    ASSERT_TRUE(again.WaitFor(IsMainUp, 10.0));
    // The first run showed the rating popup once. Showing it again below must give 2, which proves
    // that the count goes on from the stored value.
    EXPECT_EQ(Preferences::RateUsShownCounter(), 1);
    EXPECT_TRUE(Preferences::HasRateUsConfirmed());
    EXPECT_TRUE(Preferences::HasPNSPopupShown());
    ASSERT_TRUE(Opened(again, PopupIDs::rateusPopupID));
    EXPECT_EQ(Preferences::RateUsShownCounter(), 2);
}

} // namespace
} // namespace PTQ
