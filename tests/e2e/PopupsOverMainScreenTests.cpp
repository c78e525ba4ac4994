/*
 * Runs the game in a harness and opens the framework's popups over a sample home page, then checks
 * the words shown and what the popup buttons do. The fixture registers the page, starts the game
 * and fetches the screen and popup managers; a test then opens a popup and taps it. Keys and taps
 * are injected as input and take effect as the test advances the app. Analytics events are
 * collected in two lists, which the quit test compares.
 */
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScreenSpace.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameController.h"
#include "game/localization/LocalizationHandler.h"
#include "game/ui/PopupManager.h"
#include "game/ui/Screen.h"
#include "game/ui/ScreenManager.h"
#include "tests/e2e/GameHarness.h"

namespace PTQ {
namespace {

using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationHandler;

// A home page to open popups over: the title, the coin balance, the chapter card and the play
// button, in words that read the same in every language.
engine::Template SamplePage() {
    return engine::Template("main", [](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        const engine::UIBuilder page(root);
        page.Stretch();
        page.AddCanvas("Screens", 0, true);
        page.Child("Sky").Stretch().AddImage(engine::Color::White()).SetGradient(theme.GradientOf("background"));

        const engine::UIBuilder coins = page.Child("Coins");
        coins.Anchor({0.0f, 1.0f}).Pivot({0.0f, 1.0f}).At({40.0f, -60.0f}).Size({330.0f, 100.0f});
        coins.AddImage(theme.Palette("backgroundDeep")).SetCornerRadius(theme.Radius("pill"));
        engine::Image& coin = coins.Child("Coin").Anchor({0.0f, 0.5f}).At({55.0f, 0.0f}).Size({80.0f, 80.0f})
                                  .AddCircle(engine::Color::White());
        coin.SetGradient(theme.GradientOf("coin"));
        engine::Text& balance = coins.Child("Balance").Anchor({0.0f, 0.5f}).Pivot({0.0f, 0.5f}).At({110.0f, 0.0f})
                                    .Size({200.0f, 100.0f}).AddLabel("1 250", "subtitle");
        balance.SetAlignment(engine::TextStyle::HorizontalAlign::Left, engine::TextStyle::VerticalAlign::Middle);

        engine::Text& title = page.Child("Title").Anchor({0.5f, 1.0f}).At({0.0f, -380.0f}).Size({1000.0f, 200.0f})
                                  .AddLabel("Glyphstead", "display");
        title.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        title.SetOutline(6.0f, theme.Palette("outline"));

        const engine::UIBuilder card = page.Child("Chapter");
        card.Anchor({0.5f, 0.5f}).At({0.0f, 120.0f}).Size({760.0f, 520.0f});
        card.AddPanel("panel", "large");
        const char* word = "WORDS";
        for (int i = 0; i < 5; ++i) {
            const engine::UIBuilder tile = card.Child("Tile");
            // The five tiles are centred on the card: i - 2 runs from -2 to 2, so x goes from -260
            // to 260 in steps of 130, leaving 18 between tiles 112 wide.
            tile.Anchor({0.5f, 0.5f}).At({(i - 2) * 130.0f, 40.0f}).Size({112.0f, 112.0f});
            engine::Image& face = tile.AddImage(engine::Color::White());
            face.SetCornerRadius(theme.Radius("medium"));
            face.SetGradient(theme.GradientOf("tileFound"));
            engine::Text& letter = tile.Child("Letter").Stretch().AddLabel(std::string(1, word[i]), "title");
            letter.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        }
        engine::Text& number = card.Child("Number").Anchor({0.5f, 0.0f}).At({0.0f, 90.0f}).Size({600.0f, 100.0f})
                                   .AddLabel("12 / 40", "subtitle");
        number.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);

        const engine::UIBuilder play = page.Child("Play");
        play.Anchor({0.5f, 0.0f}).At({0.0f, 420.0f}).Size({520.0f, 180.0f});
        play.AddButton("\xEE\x80\xB7", "primaryButton", "icon");
        engine::Text& arrow = *play.Object().FindChild("Label")->GetComponent<engine::Text>();
        // Best fit goes off first, so that the fixed size of 150 decides how large the glyph is
        // drawn.
        arrow.SetBestFit(false, 0.0f, 0.0f);
        arrow.SetFontSize(150.0f);
        arrow.SetColor(theme.Palette("textOnPrimary"));

        page.Object().AddComponent<Screen>();
    });
}

// The game scene with the screen and popup managers, a home page and the framework's popups.
struct PopupsOverMainScreen : ::testing::Test {
    GameHarness game;
    ScreenManager* screens = nullptr;
    PopupManager* popups = nullptr;
    engine::Lifetime life;
    // Entry i of this list and of analyticsParameters come from the same event, in the order the
    // events arrived.
    std::vector<std::string> analytics;
    std::vector<GameEvents::TextParameters> analyticsParameters;

    engine::LifetimeToken Token() const { return life.Token(); }
    void OnAnalytics(const std::string& name, const GameEvents::TextParameters& parameters) {
        analytics.push_back(name);
        analyticsParameters.push_back(parameters);
    }

    // The page is registered and consent given before StartGame, so both are in place when the
    // game starts. The analytics handler is added last, which leaves the events of the start-up
    // out of the lists. A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        ScreenManager::RegisterTemplate("main", SamplePage());
        game.GiveConsent();
        ASSERT_TRUE(game.StartGame());
        engine::GameObject* root = engine::SceneManager::ActiveScene().FindRoot("Game");
        ASSERT_NE(root, nullptr);
        screens = ScreenManager::Instance();
        popups = PopupManager::Instance();
        ASSERT_NE(screens, nullptr);
        ASSERT_NE(popups, nullptr);
        GameEvents::OnLogAnalyticsDictEvent.Add(this, &PopupsOverMainScreen::OnAnalytics);
    }
    // Templates are registered through static calls and would outlast this fixture, so they are
    // cleared for the next test in the same process.
    void TearDown() override {
        ScreenManager::ClearTemplates();
        PopupManager::ClearTemplates();
    }

    // Home, then the back key, then time for the panel and its buttons to arrive.
    void AskToQuit() {
        screens->Show("main");
        game.App().Advance(0.5);
        engine::Input::InjectKeyPress(engine::Key::Escape);
        game.App().Advance(1.0);
    }
    // Reads a text on the named descendant or below it. A missing child or text gives an empty
    // string, so the comparison in the test fails with a readable message; a missing popup makes
    // Popup throw instead.
    std::string Text(const char* child, std::string_view popupId = "quit_popup") const {
        const engine::GameObject* object = Popup(popupId).gameObject().FindDescendant(child);
        const engine::Text* text = object != nullptr ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text != nullptr ? text->GetText() : std::string();
    }
    // Finds the popup by id whether it is showing or not, so a test can still look at it after it
    // has closed. The method shares its name with the class, which is why the return type is
    // written as PTQ::Popup.
    const PTQ::Popup& Popup(std::string_view popupId = "quit_popup") const {
        for (const auto& info : popups->popupInfos) {
            if (info.popupId == popupId) {
                return *info.popup;
            }
        }
        throw std::runtime_error("no popup " + std::string(popupId));
    }
    // Taps the middle of a child of the quit popup by position: the rect's centre goes from local
    // to design to screen coordinates, so the tap passes through input handling as a player's
    // would. The child must exist. One frame is run to handle the tap.
    void Tap(const char* child) {
        const engine::RectTransform& rect = Popup().gameObject().FindDescendant(child)->transform();
        engine::Input::InjectTap(engine::ScreenSpace::DesignToScreen(rect.LocalToDesign(rect.GetRect().Center())));
        game.App().RunFrames(1);
    }
};

TEST_F(PopupsOverMainScreen, InEnglishKeepPlayingClosesIt) {
    AskToQuit();
    game.Screenshot("quit_popup_over_main_en");
    ASSERT_TRUE(popups->IsPopupActive("quit_popup"));
    EXPECT_EQ(Text("Title"), "Leaving already?");
    EXPECT_EQ(Text("quit_popup_no"), "Keep playing");
    EXPECT_EQ(Text("quit_popup_yes"), "Quit");

    Tap("quit_popup_no");
    game.App().Advance(0.5);
    EXPECT_FALSE(popups->IsAnyPopupActive());
    // The closed popup stays in the manager's list, so its object can still be found and must be
    // inactive.
    EXPECT_FALSE(Popup().gameObject().ActiveSelf());
    EXPECT_FALSE(game.App().QuitRequested());
    EXPECT_EQ(screens->CurrentScreenId(), "main");
}

TEST_F(PopupsOverMainScreen, InRussianQuitEndsTheGame) {
    LocalizationHandler::ChangeLanguage(LanguageType::Russian);
    ASSERT_NE(GameController::Instance(), nullptr);
    // With level 11 completed the player is on level 12, the number expected in the analytics
    // below.
    GameController::Instance()->SetLastCompletedLevelNumber(11);
    AskToQuit();
    game.Screenshot("quit_popup_over_main_ru");
    ASSERT_TRUE(popups->IsPopupActive("quit_popup"));
    EXPECT_EQ(Text("Title"), "Уже уходите?");
    EXPECT_EQ(Text("quit_popup_yes"), "Выйти");

    // Opening the popup may have logged events too; only those caused by the tap are to be
    // compared.
    analytics.clear();
    analyticsParameters.clear();
    Tap("quit_popup_yes");
    EXPECT_EQ(analytics, (std::vector<std::string>{"exit_popup_yes_clicked", "app_quit", "popup_button_clicked"}));
    ASSERT_FALSE(analyticsParameters.empty());
    // The front entry belongs to exit_popup_yes_clicked, the first event after the clear, and the
    // level is sent as text.
    EXPECT_EQ(analyticsParameters.front().At("level_num"), "12") << "the level the player is on";
    EXPECT_TRUE(game.App().QuitRequested());
}

TEST_F(PopupsOverMainScreen, NoConnectionInPortugueseClosesWithItsButton) {
    LocalizationHandler::ChangeLanguage(LanguageType::Portuguese);
    screens->Show("main");
    game.App().Advance(0.5);
    GameEvents::ShowNoInternetPopup();
    game.App().Advance(1.0);
    game.Screenshot("no_internet_over_main_pt");
    ASSERT_TRUE(popups->IsPopupActive("no_internet"));
    EXPECT_EQ(Text("Title", "no_internet"), "Sem conexão");

    // Tap looks only in the quit popup, so its steps are written out here for no_internet,
    // followed by half a second for the popup to close.
    const engine::RectTransform& rect = Popup("no_internet").gameObject().FindDescendant("no_internet_btn")->transform();
    engine::Input::InjectTap(engine::ScreenSpace::DesignToScreen(rect.LocalToDesign(rect.GetRect().Center())));
    game.App().Advance(0.5);
    EXPECT_FALSE(popups->IsAnyPopupActive());
    EXPECT_FALSE(Popup("no_internet").gameObject().ActiveSelf());
}

} // namespace
} // namespace PTQ
