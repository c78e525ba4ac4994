/*
 * Drives the settings page of a running game by taps and checks the page, the stored values and
 * the analytics events that follow. A test seeds its first GameHarness with a returning player,
 * starts the game, walks in from the home page with OpenSettings, then taps, advances game time
 * and reads the outcome. The helpers look the page up through ScreenManager on each call, so they
 * need a started game. Tests of what survives a restart run two games over one folder, the first
 * in an inner scope so that it has ended before the second begins.
 */
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/menus/UIHudBar.h"
#include "game/menus/UILoadingScreen.h"
#include "game/menus/UISettingsScreen.h"
#include "game/online/FirebaseUserData.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/ToggleSlider.h"
#include "game/ui/UIGenericPopup.h"
#include "tests/e2e/AnalyticsRecorder.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using ShippedGame::HudPart;
using ShippedGame::PopupObject;

// The settings report the level after this one.
constexpr int kLastCompleted = 17;
// A filter by bare event name: the entries that come back also carry their parameters, as in
// "music_turned_off{level_num=18}".
const std::vector<std::string> kSwitchEvents{"music_turned_on", "music_turned_off", "sfx_turned_on", "sfx_turned_off"};

// Belongs between building the harness and StartGame, so that consent and progress are already
// stored when the game starts. With 17 levels completed, the page reports level 18.
void ReturningPlayer(GameHarness& game) {
    game.GiveConsent();
    ShippedGame::StoreProgressUpTo(kLastCompleted);
}

// Uses the manager without asking whether it exists, so it is for conditions checked after
// StartGame.
bool On(const char* page) { return ScreenManager::Instance()->IsScreenActive(page); }

UISettingsScreen& Settings() {
    // The cast gives null both when no such screen is registered and when it is of another type,
    // so one check covers both. Throwing ends the test with a message instead of a null
    // dereference in some later line.
    auto* screen = dynamic_cast<UISettingsScreen*>(ScreenManager::Instance()->FindScreen("settings"));
    if (screen == nullptr) {
        throw std::runtime_error("no settings page");
    }
    return *screen;
}

// Searches the whole tree below the page by name. Hidden objects are found too, which the sign-in
// test relies on when it asks whether btn_delete_account is inactive.
engine::GameObject& Part(const std::string& name) {
    engine::GameObject* found = Settings().gameObject().FindDescendant(name);
    if (found == nullptr) {
        throw std::runtime_error("nothing named " + name + " on the settings page");
    }
    return *found;
}

// The question hangs below the popup manager, not below the settings page, so Part cannot find its
// buttons. As an argument to WaitUntilTappable this lookup runs before the waiting starts, so the
// popup object has to exist by then or it throws.
engine::GameObject& SignOutButton(const char* name) {
    engine::GameObject* popup = PopupManager::Instance()->gameObject().FindDescendant("signOutPopup");
    engine::GameObject* found = popup != nullptr ? popup->FindDescendant(name) : nullptr;
    if (found == nullptr) {
        throw std::runtime_error(std::string("no ") + name + " on the sign-out question");
    }
    return *found;
}

// From the home page by the HUD's button as soon as it takes a finger, as a player gets there;
// once the page has settled the HUD shows only back and coins.
bool OpenSettings(GameHarness& game) {
    // The order matters: HudPart is looked up only once the home page is active, because the
    // second half of the condition is not evaluated after a failed wait.
    if (!game.WaitFor([] { return On("main"); }, 20.0) || !game.WaitUntilTappable(HudPart("btn_settings"), 5.0)) {
        return false;
    }
    game.Tap(HudPart("btn_settings"));
    // Part throws when the settings page is missing, so it too comes after the wait for the page.
    // The sign-in button taking a tap is the sign that the page can be used.
    if (!game.WaitFor([] { return On("settings"); }, 5.0) || !game.WaitUntilTappable(Part("btn_signin"), 5.0)) {
        return false;
    }
    game.App().Advance(1.0);
    const UIHudBar& hud = *engine::GameObject::FindObjectOfType<UIHudBar>();
    for (const char* hidden : {"btn_settings", "btn_chapter", "btn_achievements"}) {
        // A failed expectation here marks the test as failed but does not stop the helper; its
        // return value tells only whether the page was reached and is still active.
        EXPECT_FALSE(hud.IsButtonActive(hidden)) << hidden << " on the settings page";
    }
    EXPECT_TRUE(hud.IsButtonActive("btn_back"));
    return On("settings");
}

// Leaves by the Escape key rather than the HUD's back button. Two frames let the game take the key
// in; callers wait for the home page themselves.
void PressBack(GameHarness& game) {
    engine::Input::InjectKeyPress(engine::Key::Escape);
    game.App().RunFrames(2);
}

// The switch goes to the side the finger taps: its "On" label sits at the off end, where the knob
// leaves room, and its "Off" label at the on end.
void TapSwitchTowards(GameHarness& game, const ToggleSlider& toggle, bool on) {
    game.Tap(*toggle.gameObject().FindChild(on ? "Off" : "On"));
}

bool SignInInteractable() { return Settings().btnSignIn->Interactable(); }
std::string IdLine() { return Settings().txtID->GetText(); }
std::string SignInLabel() { return Settings().txtSignInBtn->GetText(); }

// Each switch stores its state inverted and reports the next level; opening the page, again in
// the same run or in the next one, reports nothing and shows what was stored.
TEST(SettingsScreen, SwitchesStoreTheirStateAndOpeningReportsNothing) {
    // Held outside the inner block, so the folder outlives the first harness and the second game
    // can start from the same stored data.
    std::shared_ptr<GameHarness::UserFolder> folder;
    {
        GameHarness game;
        folder = game.Folder();
        ReturningPlayer(game);
        ASSERT_TRUE(game.StartGame());
        // An optional, because emplace destroys the old recorder and starts an empty one; each
        // check then sees just the events since the last emplace. The first starts after StartGame
        // to leave the start-up events out.
        std::optional<AnalyticsRecorder> analytics;
        analytics.emplace();
        ASSERT_TRUE(OpenSettings(game));
        game.Screenshot("settings_1_open");
        EXPECT_TRUE(analytics->Only(kSwitchEvents).empty()) << "opening flips nothing";
        EXPECT_EQ(Settings().CurrentLevelNumber(), kLastCompleted + 1);

        struct Tap {
            bool music;
            const char* key;
            bool on;
            const char* event;
        };
        // The rows build on each other: music goes off and on again, then sound goes off. That
        // leaves music on and sound off, the state which the later openings must show.
        for (const Tap& tap : {Tap{true, "MUSIC_STATE", false, "music_turned_off{level_num=18}"},
                               Tap{true, "MUSIC_STATE", true, "music_turned_on{level_num=18}"},
                               Tap{false, "SOUND_STATE", false, "sfx_turned_off{level_num=18}"}}) {
            ToggleSlider& toggle = tap.music ? *Settings().musicToggle : *Settings().soundToggle;
            analytics.emplace();
            TapSwitchTowards(game, toggle, tap.on);
            game.App().Advance(0.5);
            // The whole list is compared, so a second event, or one from the other switch, fails
            // as well as a missing one.
            EXPECT_EQ(analytics->Only(kSwitchEvents), std::vector<std::string>{tap.event});
            EXPECT_EQ(toggle.IsOn(), tap.on) << tap.event;
            // On is stored as 0 and off as 1. The default of -1 equals neither, so a key that was
            // never written fails the check instead of passing as one of the states.
            EXPECT_EQ(game.Settings().GetInt(tap.key, -1), tap.on ? 0 : 1) << tap.event << ": stored inverted";
        }
        game.Screenshot("settings_2_sound_off");

        PressBack(game);
        ASSERT_TRUE(game.WaitFor([] { return On("main"); }, 5.0));
        // Renewed before the page opens again, so a switch that reported an event while taking on
        // its stored state would be caught.
        analytics.emplace();
        ASSERT_TRUE(OpenSettings(game));
        EXPECT_TRUE(analytics->Only(kSwitchEvents).empty()) << "a second opening flips nothing";
        EXPECT_TRUE(Settings().musicToggle->IsOn());
        EXPECT_FALSE(Settings().soundToggle->IsOn());
    }
    // ReturningPlayer is not called again: consent, progress and switch states all have to come
    // from the folder the first run left.
    GameHarness game(folder);
    ASSERT_TRUE(game.StartGame());
    AnalyticsRecorder analytics;
    ASSERT_TRUE(OpenSettings(game));
    EXPECT_TRUE(analytics.Only(kSwitchEvents).empty()) << "the next run flips nothing either";
    EXPECT_TRUE(Settings().musicToggle->IsOn());
    EXPECT_FALSE(Settings().soundToggle->IsOn());
    // Checks the reading side of the inversion: the stored 1 for SOUND_STATE must come back as
    // sound off.
    EXPECT_FALSE(Preferences::IsSoundOn());
}

// Offline, signing in and restoring only open "no_internet"; the switches still work.
TEST(SettingsScreen, OfflineRefusalsOpenOnlyTheNoInternetPopup) {
    // The second option starts the game offline; the sign-in test passes false there.
    GameHarness game(GameHarness::Options{"", true});
    ReturningPlayer(game);
    ASSERT_TRUE(game.StartGame());
    ASSERT_TRUE(OpenSettings(game));
    // Pairs a button with the event that its action would report if it went ahead. Offline that
    // event must not appear at all.
    struct Entry {
        const char* button;
        const char* refusedEvent;
    };
    for (const Entry& entry : {Entry{"btn_signin", "settings_signin_clicked"},
                               Entry{"btn_restore", "settings_restorepurchase_started"}}) {
        // A new recorder for each button, so the popup from the first tap is not counted for the
        // second.
        AnalyticsRecorder analytics;
        game.Tap(Part(entry.button));
        game.App().Advance(1.0);
        EXPECT_EQ(analytics.Only({"popup_shown"}),
                  std::vector<std::string>{"popup_shown{coming_from=settings,popup_name=no_internet}"})
            << entry.button;
        EXPECT_EQ(analytics.Count(entry.refusedEvent), 0) << entry.button;
        EXPECT_EQ(analytics.Count("sign_in_started"), 0) << entry.button;
        EXPECT_TRUE(SignInInteractable()) << entry.button;
        EXPECT_TRUE(On("settings")) << entry.button;
        game.Screenshot(std::string("settings_offline_") + entry.button);
        // The popup has to be gone before the next round, which taps a button on the page beneath
        // it.
        PopupManager::Instance()->CloseActivePopup(true);
        game.App().Advance(1.0);
    }
    AnalyticsRecorder analytics;
    TapSwitchTowards(game, *Settings().soundToggle, false);
    game.App().Advance(0.5);
    EXPECT_EQ(analytics.Only(kSwitchEvents), std::vector<std::string>{"sfx_turned_off{level_num=18}"});
}

// One outcome of the sign-in: name labels the test and its screenshots, games is the answer put
// into the services' settings, and signedIn picks the branch of checks.
struct SignInRow {
    const char* name;
    const char* games;
    bool signedIn;
};

class SettingsSignIn : public ::testing::TestWithParam<SignInRow> {};

// The sign-in waits half a second under the overlay, then goes to the games service and the
// backend with their latency; a success hands over to the progress check and comes back home
// signed in, a failure stays on the page with the "sign_in_failed" dialog.
TEST_P(SettingsSignIn, EndsOnTheProgressCheckOrTheFailureDialog) {
    const SignInRow& row = GetParam();
    // For the failure row this builds {"games": {"authenticate": "failure", "latencySeconds":
    // 0.3}, "auth": {"latencySeconds": 0.3}}. The first piece is made a std::string because two
    // plain character arrays cannot be joined with +.
    GameHarness game(GameHarness::Options{std::string(R"({"games": {"authenticate": ")") + row.games +
                                              R"(", "latencySeconds": 0.3}, "auth": {"latencySeconds": 0.3}})",
                                          false});
    ReturningPlayer(game);
    ASSERT_TRUE(game.StartGame());
    ASSERT_TRUE(OpenSettings(game));
    // The signed-out starting point: without these checks the changed label, ID line and delete
    // button further down would prove little.
    EXPECT_EQ(SignInLabel(), "Sign in");
    EXPECT_EQ(IdLine(), "");
    EXPECT_FALSE(Part("btn_delete_account").ActiveInHierarchy());

    AnalyticsRecorder analytics;
    game.Tap(Part("btn_signin"));
    // Read right after the tap, before the test advances time, so the button must be locked at
    // once and not only when the sign-in itself starts.
    EXPECT_FALSE(SignInInteractable()) << "one sign-in at a time";
    EXPECT_EQ(analytics.Only({"settings_signin_clicked"}), std::vector<std::string>{"settings_signin_clicked{level_num=18}"});
    // Two steps of 0.3 seconds put the checks at about 0.3 and 0.6 seconds, one on each side of
    // the half-second wait.
    game.App().Advance(0.3);
    EXPECT_EQ(analytics.Count("sign_in_started"), 0) << "not before half a second";
    game.Screenshot(std::string("settings_signin_") + row.name + "_1_waiting");
    game.App().Advance(0.3);
    EXPECT_EQ(analytics.Only({"sign_in_started"}),
              std::vector<std::string>{"sign_in_started{coming_from=Settings,user_type=fresh_install}"});

    if (row.signedIn) {
        ASSERT_TRUE(game.WaitFor([] { return !On("settings"); }, 2.0)) << "the progress check takes over";
        // The settings have closed but home is not back yet: the progress check comes between the
        // two pages.
        EXPECT_FALSE(ScreenManager::Instance()->IsScreenActive("main"));
        ASSERT_TRUE(game.WaitFor([] { return FirebaseUserData::isLoggedIn; }, 5.0));
        // OpenSettings first waits up to 20 seconds for the home page, and that is what sits out
        // the progress check.
        ASSERT_TRUE(OpenSettings(game)) << "home again once the check has settled";
        EXPECT_GE(analytics.Count("checking_progress_started"), 1);
        game.Screenshot("settings_signin_success_2_signed_in");
        EXPECT_TRUE(GameConstants::IsSignedIn);
        EXPECT_EQ(SignInLabel(), "Sign out");
        EXPECT_EQ(IdLine(), "Player ID: local-player-1");
        EXPECT_TRUE(Part("btn_delete_account").ActiveInHierarchy());
        // The delete button wears the sign-out button's green and lettering.
        EXPECT_EQ(Part("btn_delete_account").GetComponent<engine::Image>()->GetGradient(),
                  Part("btn_signin").GetComponent<engine::Image>()->GetGradient());
        // The icon is read through a Text component as well, and both it and the label are
        // compared with the sign-in button's label.
        for (const char* part : {"Label", "Icon"}) {
            EXPECT_EQ(Part("btn_delete_account").FindChild(part)->GetComponent<engine::Text>()->GetColor(),
                      Part("btn_signin").FindChild("Label")->GetComponent<engine::Text>()->GetColor())
                << part;
        }
        // The tap had locked the button; after a success it must be usable again, now for signing
        // out.
        EXPECT_TRUE(SignInInteractable());
    } else {
        ASSERT_TRUE(game.WaitFor([] { return GameConstants::isGenericPopupActive; }, 2.0));
        game.App().Advance(1.0);
        game.Screenshot(std::string("settings_signin_") + row.name + "_2_dialog");
        EXPECT_TRUE(On("settings"));
        EXPECT_TRUE(SignInInteractable());
        EXPECT_FALSE(engine::GameObject::FindObjectOfType<UILoadingScreen>()->IsShown());
        // Looks at the last popup only, as others may have been shown before it. The parameter
        // order is part of the text: popup_name comes first here, coming_from first for
        // no_internet.
        EXPECT_EQ(analytics.Only({"popup_shown"}).back(), "popup_shown{popup_name=sign_in_failed,coming_from=settings}");
        EXPECT_FALSE(GameConstants::IsSignedIn);
        EXPECT_EQ(SignInLabel(), "Sign in");
    }
}

// The last argument names the instances after their row, so they end in /success and /failure
// instead of /0 and /1. GoogleTest accepts only letters, digits and underscores there, and the
// names must differ.
INSTANTIATE_TEST_SUITE_P(Outcomes, SettingsSignIn,
                         ::testing::Values(SignInRow{"success", "success", true}, SignInRow{"failure", "failure", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Signed in from the page, the player is asked before signing out: cancelling keeps everything,
// confirming leaves the page, wipes the local progress and starts over; the next run starts
// signed out from the tutorial.
TEST(SettingsScreen, SignOutAsksFirstThenWipesTheLocalProgress) {
    std::shared_ptr<GameHarness::UserFolder> folder;
    {
        GameHarness game;
        folder = game.Folder();
        ReturningPlayer(game);
        ASSERT_TRUE(game.StartGame());
        ASSERT_TRUE(OpenSettings(game));
        game.Tap(Part("btn_signin"));
        ASSERT_TRUE(game.WaitFor([] { return FirebaseUserData::isLoggedIn; }, 5.0));
        ASSERT_TRUE(OpenSettings(game));

        std::optional<AnalyticsRecorder> analytics;
        analytics.emplace();
        game.Tap(Part("btn_signin"));
        // First the popup must be active, so that SignOutButton finds it, and then its button must
        // take a tap; the two need not happen in the same frame.
        ASSERT_TRUE(game.WaitFor([] { return PopupManager::Instance()->IsPopupActive("signOutPopup"); }, 2.0));
        EXPECT_FALSE(SignInInteractable());
        ASSERT_TRUE(game.WaitUntilTappable(SignOutButton("btn_cancel"), 3.0));
        game.Screenshot("settings_signout_1_question");
        game.Tap(SignOutButton("btn_cancel"));
        game.App().Advance(1.0);
        // All three events are asked for although two are expected: the list then proves their
        // order and that nothing was confirmed.
        EXPECT_EQ(analytics->Only({"settings_signout_clicked", "settings_signout_cancelled", "settings_signout_confirmed"}),
                  (std::vector<std::string>{"settings_signout_clicked{user_type=new,sign_in_state=REGISTERED}",
                                            "settings_signout_cancelled"}));
        EXPECT_TRUE(SignInInteractable()) << "cancelling gives the button back";
        EXPECT_TRUE(GameConstants::IsSignedIn);
        EXPECT_TRUE(On("settings"));

        analytics.emplace();
        game.Tap(Part("btn_signin"));
        ASSERT_TRUE(game.WaitUntilTappable(SignOutButton("btn_confirm"), 3.0));
        game.Tap(SignOutButton("btn_confirm"));
        // The checks below run a tenth of a second after the tap, so signing out and wiping must
        // not wait for any longer transition.
        game.App().Advance(0.1);
        EXPECT_EQ(analytics->Count("settings_signout_confirmed"), 1);
        EXPECT_FALSE(On("settings")) << "confirming leaves the page";
        EXPECT_FALSE(GameConstants::IsSignedIn);
        EXPECT_FALSE(FirebaseUserData::isLoggedIn);
        EXPECT_FALSE(FirebaseUserData::userID.has_value());
        EXPECT_FALSE(Preferences::IsTutorialCompleted());
        EXPECT_FALSE(Preferences::HasAutoLoginEnabled());
        EXPECT_FALSE(game.Settings().HasKey("GAME_PROGRESS"));
        // The controller's own count must fall from 17 to 0 too, not just the stored record.
        EXPECT_EQ(ShippedGame::Controller().LastCompletedLevelNumber(), 0);
        EXPECT_GE(analytics->Count("checking_progress_started"), 1) << "the progress check runs again";
        game.App().Advance(3.0);
        game.Screenshot("settings_signout_2_after");
    }
    GameHarness game(folder);
    ASSERT_TRUE(game.StartGame());
    // Gives an automatic sign-in time to happen, so that its absence means something.
    game.App().Advance(2.0);
    EXPECT_FALSE(GameConstants::IsSignedIn) << "no sign-in on the next start";
    EXPECT_FALSE(Preferences::IsTutorialCompleted());
    EXPECT_EQ(ShippedGame::Controller().LastCompletedLevelNumber(), 0);
}

} // namespace
} // namespace PTQ
