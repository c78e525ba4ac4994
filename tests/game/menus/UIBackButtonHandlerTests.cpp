/*
 * Drives the back handling of the HUD scene and checks where each press leads. Most cases are rows
 * of a route table: Arrange builds the scene, walks through the pages and sets the global flags,
 * then one press comes by key or by a tap on the bar, and the page, events, popups and HUD parts
 * are compared with the row. The tests after the table need more than one press, or a setup a row
 * cannot express. Events and log are cleared after the setup, so a row sees just what its own
 * press caused.
 */
#include <cctype>
#include <ostream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/save/ISaveable.h"
#include "game/save/SaveManager.h"
#include "game/ui/HudKeys.h"
#include "tests/game/menus/HudSceneFixture.h"

namespace PTQ {
namespace {

using Events = std::vector<std::string>;
using Keys = std::vector<std::string>;

// The key goes through the input system and the button through a tap on the bar. Both end in the
// same routing, but popups are treated differently: the key may close one, while the button routes
// the page beneath.
enum class Press { Key, Button };
// Each value but Active breaks one condition of a usable back button: Hidden leaves it ungrown,
// NotInteractable turns its interaction off after it has grown, and Inactive switches its object
// off.
enum class BackButton { Active, Hidden, NotInteractable, Inactive };

// Copied into global state by Arrange. The defaults describe a player past the tutorial in a
// regular level, without interstitials, so a row names just what differs.
struct Flags {
    bool tutorialDone = true;
    bool challenge = false;
    bool fromLevelSelect = false;
    bool replayingLevel = false;
    bool formingWord = false;
    // Sets the global flag alone; no dialog is opened, which is why such rows expect an empty
    // popup list.
    bool genericDialog = false;
    // One switch for both kinds of interstitial. Which of them shows depends on fromLevelSelect:
    // "gameplay_back" without it, "replay_gameplay_finished" with it.
    bool interstitials = false;
};

// One press of back: where the player is, what is open and how the press comes, and then the
// page shown, the HUD parts grown and shrunk, the parts no longer usable, what the hub heard and
// the popups still open.
struct Route {
    const char* name;
    // Pages opened in this order. The last is where back is pressed and the earlier ones form the
    // way back: main, chapter, store returns to chapter. It must not be empty, as the test reads
    // its last entry.
    std::vector<const char*> walk;
    Press press;
    const char* popup = nullptr;
    BackButton back = BackButton::Active;
    Flags flags;
    std::string screen;
    Events events;
    // The complete list of popups expected after the press, so leaving it out demands that none is
    // open.
    Keys openPopups = {};
    // These three lists check just the parts they name. A part that is in none of them is not
    // looked at, so an empty list does not claim that the bar stayed the same.
    Keys grown = {};
    Keys shrunk = {};
    Keys notUsable = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Route. A
// failure then prints the row's name and not its raw bytes.
void PrintTo(const Route& route, std::ostream* out) {
    *out << route.name;
}

// The table keeps a pointer into this string, so it must be defined above the table and must not
// change: objects in one source file are initialized from top to bottom.
const std::string kAsset = "asset_download";

// Values are given by position, and members left off the end take their defaults. The flags use
// designated initializers, which must follow the order of their declaration. For example, "store
// opened from the game" walks to game and then store, taps back, and expects the game page, one
// back_pressed event and no popups; of the last three lists it names the title as grown, nothing
// as shrunk and the coins as not usable.
const Route kRoutes[] = {
    // The key's own rules: the tutorial, popups and the home page.
    {"key on home asks to quit", {"main"}, Press::Key, nullptr, BackButton::Hidden, {}, "main", {}, {"quit_popup"}},
    {"key on home during the tutorial still asks", {"main"}, Press::Key, nullptr, BackButton::Hidden,
     {.tutorialDone = false}, "main", {}, {"quit_popup"}},
    {"key in the tutorial level does nothing", {"game"}, Press::Key, nullptr, BackButton::Active,
     {.tutorialDone = false}, "game", {}, {}},
    {"key in the tutorial leaves a popup open", {"game"}, Press::Key, HudSceneFixture::kClosable,
     BackButton::Active, {.tutorialDone = false}, "game", {}, {HudSceneFixture::kClosable}},
    {"key on home over a popup closes it", {"main"}, Press::Key, HudSceneFixture::kClosable, BackButton::Hidden, {},
     "main", {}, {}},
    {"key closes a back-closable popup and goes no further", {"main", "level"}, Press::Key,
     HudSceneFixture::kClosable, BackButton::Active, {}, "level", {}, {}},
    {"key over a popup that stays is spent", {"main", "level"}, Press::Key, HudSceneFixture::kSticky,
     BackButton::Active, {}, "level", {}, {HudSceneFixture::kSticky}},
    {"key over the generic dialog is spent", {"main", "level"}, Press::Key, nullptr, BackButton::Active,
     {.genericDialog = true}, "level", {}, {}},
    {"key on home under the generic dialog", {"main"}, Press::Key, nullptr, BackButton::Hidden,
     {.genericDialog = true}, "main", {}, {}},
    {"key cancels the download and stays", {"main", "game"}, Press::Key, kAsset.c_str(), BackButton::Active, {},
     "game", {}, {}},

    // The HUD button never closes a popup, but for the download.
    {"button over a popup routes the page", {"main", "chapter", "level"}, Press::Button,
     HudSceneFixture::kClosable, BackButton::Active, {}, "chapter", {"back_pressed screen_name=level level_num=1"},
     {HudSceneFixture::kClosable}},
    {"button over the download goes home", {"main", "game"}, Press::Button, kAsset.c_str(), BackButton::Active, {},
     "main", {"back_pressed screen_name=asset_download"}, {},
     {HudKeys::kAchievements, HudKeys::kCoins, HudKeys::kChapter, HudKeys::kSettings}, {HudKeys::kBack}},

    // What the back button refuses.
    {"hidden back button", {"main", "level"}, Press::Key, nullptr, BackButton::Hidden, {}, "level", {}, {}},
    {"back button not interactable", {"main", "level"}, Press::Key, nullptr, BackButton::NotInteractable, {}, "level",
     {}, {}},
    {"back button switched off", {"main", "level"}, Press::Key, nullptr, BackButton::Inactive, {}, "level", {}, {}},
    {"while a word is being formed", {"main", "level"}, Press::Button, nullptr, BackButton::Active,
     {.formingWord = true}, "level", {}, {}},

    // The pages.
    {"store opened from the game", {"game", "store"}, Press::Button, nullptr, BackButton::Active, {}, "game",
     {"back_pressed screen_name=store level_num=1"}, {}, {HudKeys::kTitle}, {}, {HudKeys::kCoins}},
    {"store opened from the chapters", {"main", "chapter", "store"}, Press::Key, nullptr, BackButton::Active, {},
     "chapter", {"back_pressed screen_name=store level_num=1"}, {}, {}, {HudKeys::kTitle}, {HudKeys::kCoins}},
    {"level list goes to the chapters", {"main", "level"}, Press::Key, nullptr, BackButton::Active, {}, "chapter",
     {"back_pressed screen_name=level level_num=1"}, {}},
    {"end of a regular level", {"game", "level_complete"}, Press::Button, nullptr, BackButton::Active, {}, "main",
     {"back_pressed screen_name=level_complete level_num=1", "regular_end_screen_back_pressed level_num=#0"}, {}},
    {"end of a replayed level", {"game", "level_complete"}, Press::Button, nullptr, BackButton::Active,
     {.replayingLevel = true}, "level",
     {"back_pressed screen_name=level_complete level_num=1", "app_promo off", "social_promo off",
      "replay_end_screen_back_pressed level_num=#0"},
     {}},
    {"end of a challenge", {"game", "challenge_level_complete"}, Press::Key, nullptr, BackButton::Active, {}, "main",
     {"back_pressed screen_name=challenge_level_complete level_num=1", "challenge_coins off"}, {}},
    {"restore choice stays", {"restore_progress"}, Press::Button, nullptr, BackButton::Active, {}, "restore_progress",
     {"back_pressed screen_name=restore_progress level_num=1"}, {}},
    {"any other page goes home", {"main", "mystery_gift"}, Press::Button, nullptr, BackButton::Active, {}, "main",
     {"back_pressed screen_name=mystery_gift level_num=1"}, {}, {}, {}, {HudKeys::kBack}},

    // Leaving a level in play.
    {"regular level goes home", {"main", "game"}, Press::Key, nullptr, BackButton::Active, {}, "main",
     {"back_pressed screen_name=game level_num=1", "break_streak", "back_pressed_gameplay level_num=0"}, {}},
    {"regular level with its interstitial", {"main", "game"}, Press::Button, nullptr, BackButton::Active,
     {.interstitials = true}, "main",
     {"back_pressed screen_name=game level_num=1", "interstitial gameplay_back", "break_streak",
      "back_pressed_gameplay level_num=0"},
     {}},
    {"replay from the level list goes back to it", {"level", "game"}, Press::Button, nullptr, BackButton::Active,
     {.fromLevelSelect = true, .interstitials = true}, "level",
     {"back_pressed screen_name=game level_num=1", "interstitial replay_gameplay_finished", "break_streak",
      "back_pressed_gameplay level_num=0"},
     {}},
    {"replay from the level list without interstitials", {"level", "game"}, Press::Key, nullptr, BackButton::Active,
     {.fromLevelSelect = true}, "level",
     {"back_pressed screen_name=game level_num=1", "break_streak", "back_pressed_gameplay level_num=0"}, {}},
    {"challenge only pauses and asks", {"main", "game"}, Press::Button, nullptr, BackButton::Active,
     {.challenge = true, .interstitials = true}, "game",
     {"back_pressed screen_name=game challenge_id=", "pause_timer", "back_pressed_gameplay challenge_id="},
     {"challenge_quit_popup"}},
};

// The fixture already brings the test base class, so the parameter is mixed in through
// WithParamInterface and not through TestWithParam, which would add a second base.
struct UIBackButtonHandlerTest : HudSceneFixture, ::testing::WithParamInterface<Route> {
    // Keeps the manager's order, so comparing with a row checks the order of the popups as well as
    // their ids.
    Keys OpenPopups() const {
        Keys open;
        for (const Popup* popup : popups->ActivePopups()) {
            open.push_back(popups->IdOf(*popup));
        }
        return open;
    }

    // The order matters: the pages are opened first, then the button is grown and, if the row asks
    // for it, made unusable, then the popup covers it all. Recording is cleared at the very end.
    void Arrange(const Route& route) {
        Build();
        const Flags& flags = route.flags;
        Preferences::SetIsTutorialCompleted(flags.tutorialDone);
        for (const char* page : route.walk) {
            Open(page);
        }
        GameConstants::isChallengeModeActive = flags.challenge;
        GameConstants::isReplayingFromLevelSelect = flags.fromLevelSelect;
        GameConstants::isReplayingLevel = flags.replayingLevel;
        GameConstants::isWordForming = flags.formingWord;
        GameConstants::selectedPack = 3;
        GameConstants::interstitialData.regularGameplayBack = flags.interstitials;
        GameConstants::interstitialData.replayBack = flags.interstitials;
        // The refusals below start from a fully grown button, so each row fails on a single
        // condition and not on several at once.
        if (route.back != BackButton::Hidden) {
            ShowParts({HudKeys::kBack});
        }
        if (route.back == BackButton::NotInteractable) {
            GameEvents::ChangeHudButtonsInteractions({HudKeys::kBack}, false);
        }
        if (route.back == BackButton::Inactive) {
            bar->btnBack->gameObject().SetActive(false);
        }
        if (route.popup != nullptr) {
            popups->Show(route.popup);
            // A popup covers the bar unless the bar is lifted, as it is over the download.
            GameEvents::ChangeHudSortingOrder(true);
            // Lets the popup finish opening, so that the press meets a settled scene.
            Run(0.5);
        }
        GameConstants::isGenericPopupActive = flags.genericDialog;
        // Opening pages and popups records events too. Clearing here keeps them out of the exact
        // comparison with the row.
        heard.events.clear();
        log.Clear();
    }
};

TEST_P(UIBackButtonHandlerTest, RoutesOnePress) {
    const Route& route = GetParam();
    Arrange(route);
    if (route.press == Press::Key) {
        PressBackKey();
        // Each way in logs its own line, which proves that the press arrived. Without it, a row
        // that expects nothing to happen would also pass if the press were lost.
        EXPECT_TRUE(log.Contains("[BACK]:OnSystemBackPressed"));
    } else {
        TapBackButton();
        EXPECT_FALSE(log.Contains("[BACK]:OnSystemBackPressed"));
        EXPECT_TRUE(log.Contains("[BACK]:OnBackButtonClicked")) << "the HUD button was reached";
    }
    // Gives page changes, popups and tweens time to end; the scales and alphas below are compared
    // with exactly 1 and 0.
    Run(0.5);

    EXPECT_EQ(screens->CurrentScreenId(), route.screen);
    EXPECT_EQ(heard.events, route.events);
    EXPECT_EQ(OpenPopups(), route.openPopups);
    for (const std::string& key : route.grown) {
        // The title shows and hides by fading and the other parts by scaling, so the value to read
        // depends on the key.
        EXPECT_EQ(key == HudKeys::kTitle ? Alpha(key) : Scale(key), 1.0f) << key << " grown";
    }
    for (const std::string& key : route.shrunk) {
        EXPECT_EQ(key == HudKeys::kTitle ? Alpha(key) : Scale(key), 0.0f) << key << " shrunk";
    }
    for (const std::string& key : route.notUsable) {
        EXPECT_FALSE(bar->Part(key)->Interactable()) << key << " not usable";
    }
    // True for a press on the game page that was acted on with no popup in the row. The challenge
    // row counts although the page stays, the tutorial row does not because it has no events, and
    // the download row does not because of its popup. The std::string makes this a comparison of
    // text; two const char pointers would compare addresses.
    const bool leftALevel = route.walk.back() == std::string("game") && !route.events.empty() &&
                            route.popup == nullptr;
    EXPECT_EQ(GameConstants::IsMidLevelQuit, leftALevel) << "set on leaving a level, even when the player stays";
}

INSTANTIATE_TEST_SUITE_P(Routes, UIBackButtonHandlerTest, ::testing::ValuesIn(kRoutes),
                         [](const ::testing::TestParamInfo<Route>& info) {
                             // Test names may hold only letters, digits and underscores, so "key
                             // on home asks to quit" becomes "key_on_home_asks_to_quit". Names
                             // must also be unique, so two rows may not differ in punctuation
                             // alone.
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

// Separate from the table's fixture because these tests take no parameter.
struct BackKeyTest : HudSceneFixture {};

// The replay back to the level list says which chapter to open.
TEST_F(BackKeyTest, TheLevelListOpensOnTheChapterPlayed) {
    Build();
    Open("level");
    Open("game");
    ShowParts({HudKeys::kBack});
    // Sends the press back to the level list and not home, as in the table's replay rows. Here the
    // call received by the reopened page is checked as well.
    GameConstants::isReplayingFromLevelSelect = true;
    GameConstants::selectedPack = 4;
    PressBackKey();
    EXPECT_EQ(screens->CurrentScreenId(), "level");
    EXPECT_EQ(Page(*screens, "level").calls.back(), "showing:1");
}

// Counts the saves and whether the quit popup was already open at each.
struct SaveCounter : ISaveable {
    // One entry for each save, so its length is the number of saves and its values tell what was
    // on screen at the time.
    std::vector<bool> quitPopupOpenAtSave;
    std::string SaveId() const override { return "counter"; }
    nlohmann::ordered_json Save(bool) override {
        const PopupManager* manager = PopupManager::Instance();
        // A missing manager counts as no popup open, so the counter also works before the scene is
        // built.
        quitPopupOpenAtSave.push_back(manager != nullptr && manager->IsPopupActive("quit_popup"));
        return nlohmann::ordered_json::object();
    }
};

TEST_F(BackKeyTest, OnHomeItSavesAsksToQuitAndThenClosesTheQuestion) {
    // A global that outlives this test, so it is put back to false at the end.
    GameConstants::shouldSave = true;
    SaveManager& saves = engine::GameObject::Create("Saves").AddComponent<SaveManager>();
    SaveCounter counter;
    saves.Register(counter, saves.Token());
    Build();
    Open("main");

    PressBackKey();
    Run(0.5);
    EXPECT_TRUE(popups->IsPopupActive("quit_popup"));
    // One comparison for two facts: a single save happened, and the question was not yet open when
    // it did.
    EXPECT_EQ(counter.quitPopupOpenAtSave, (std::vector<bool>{false})) << "saved first";

    // The same key on the same page now meets an open popup, so it closes that one and never gets
    // as far as saving or asking.
    PressBackKey();
    Run(0.5);
    EXPECT_FALSE(popups->IsAnyPopupActive()) << "the next press closes the question";
    EXPECT_EQ(counter.quitPopupOpenAtSave.size(), 1u) << "and saves nothing more";
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    GameConstants::shouldSave = false;
}

TEST_F(BackKeyTest, APressTakenBeforeIsNotTakenAgain) {
    // Updated before the handler, as an earlier reader of the key would be.
    struct Taker : engine::Component {
        void Update() override { engine::Input::ConsumeBack(); }
    };
    // Created before Build because the handler is created there. The test relies on the taker's
    // update coming first; if the handler came first, it would see the press and ask to quit.
    engine::GameObject::Create("Taker").AddComponent<Taker>();
    Build();
    Open("main");
    PressBackKey();
    Run(0.5);
    EXPECT_FALSE(popups->IsAnyPopupActive());
    // The missing log line shows that the handler did not start on the press at all, which the
    // popup check alone could not tell.
    EXPECT_FALSE(log.Contains("[BACK]:OnSystemBackPressed"));
}

// A popup takes the taps over the bar until the bar is lifted above it.
TEST_F(BackKeyTest, TheHudButtonIsReachableOverAPopupOnlyWhenLifted) {
    Build();
    Open("main");
    Open("game");
    ShowParts({HudKeys::kBack});
    popups->Show(kAsset);
    Run(0.5);
    // The bar is still below the popup, so the tap lands on the popup. The page stays and the
    // handler logs nothing.
    TapBackButton();
    Run(0.5);
    EXPECT_EQ(screens->CurrentScreenId(), "game");
    EXPECT_FALSE(log.Contains("[BACK]:OnBackButtonClicked"));

    GameEvents::ChangeHudSortingOrder(true);
    // The same tap with only the layer changed now reaches the button, cancels the download and
    // goes home.
    TapBackButton();
    Run(0.5);
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    EXPECT_TRUE(popups->ActivePopups().empty());
    GameEvents::ChangeHudSortingOrder(false);
    EXPECT_EQ(bar->canvas->SortingLayer(), "Hud");
}

// The download counts as open while it is listed, even after a later popup took the last id.
TEST_F(BackKeyTest, TheDownloadCountsWhileListed) {
    Build();
    Open("main");
    Open("game");
    ShowParts({HudKeys::kBack});
    popups->Show(kAsset);
    popups->Show(kClosable);
    Run(0.5);
    popups->CloseActivePopup(false);
    Run(0.5);
    // Checks the setup itself: the download is the one popup left, yet the current id names
    // another. If the id still matched, the rest would pass without testing the list.
    ASSERT_NE(popups->CurrentPopupID(), kAsset);
    ASSERT_EQ(popups->ActivePopups().size(), 1u);
    heard.events.clear();
    // Called directly because the bar was not lifted here and a tap would land on the popup.
    backHandler->OnBackButtonPressed();
    Run(0.5);
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    // The event names the download and carries no level number, unlike the one for leaving the
    // game page, so it shows which branch was taken.
    EXPECT_EQ(heard.events, (Events{"back_pressed screen_name=asset_download"}));
    EXPECT_TRUE(popups->ActivePopups().empty());
}

} // namespace
} // namespace PTQ
