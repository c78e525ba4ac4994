/*
 * Starts the full game through the harness and checks the overlays that appear above a page: the
 * generic dialog, the toasts and the screen fade. The fixture starts the game, finds the scene's
 * root and hangs a painted backdrop on it, so screenshots show the overlays over something. The
 * tests raise an overlay through GameEvents, advance the game by a set time, then read the
 * overlay's public fields. The times matter: a check sits at the moment when an animation should
 * be part way or finished.
 */
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScreenSpace.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Timer.h"
#include "game/core/TimerHandler.h"
#include "game/ui/ToastManager.h"
#include "game/ui/UIFadeInOut.h"
#include "game/ui/UIGenericPopup.h"
#include "tests/e2e/GameHarness.h"

namespace PTQ {
namespace {

// The game running with the shipped looks, its scene dressed with a backdrop and a board's worth
// of tiles so the overlays are seen over something.
struct OverlaysInTheGame : ::testing::Test {
    GameHarness game;
    engine::GameObject* root = nullptr;

    void SetUp() override {
        ASSERT_TRUE(game.StartGame());
        root = engine::SceneManager::ActiveScene().FindRoot("Game");
        // Backdrop dereferences root, so setup has to stop here when the scene has no such object.
        ASSERT_NE(root, nullptr);
        Backdrop();
    }
    void TearDown() override {
        // The flag is static and outlives the fixture, so a test that stops early with the dialog
        // open would otherwise leave it set.
        GameConstants::isGenericPopupActive = false;
    }

    void Backdrop() const {
        const engine::Theme& theme = engine::Theme::Active();
        const engine::UIBuilder page(root->CreateChild("Backdrop"));
        page.Stretch();
        page.AddCanvas("Default", 0);
        page.Child("Sky").Stretch().AddImage(engine::Color::White()).SetGradient(theme.GradientOf("background"));
        const char* word = "GLYPH";
        for (int i = 0; i < 5; ++i) {
            const engine::UIBuilder tile = page.Child("Tile");
            // i - 2 runs from -2 to 2, so the tiles sit at x = -340, -170, 0, 170 and 340; at 150
            // wide they leave gaps of 20.
            tile.Anchor({0.5f, 0.5f}).At({(i - 2) * 170.0f, 420.0f}).Size({150.0f, 150.0f});
            tile.AddImage(engine::Color::White()).SetCornerRadius(theme.Radius("medium"));
            tile.Object().GetComponent<engine::Image>()->SetGradient(theme.GradientOf("tileFound"));
            engine::Text& letter = tile.Child("Letter").Stretch().AddLabel(std::string(1, word[i]), "title");
            letter.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        }
        engine::Image& wheel = page.Child("Wheel").Anchor({0.5f, 0.0f}).At({0.0f, 460.0f}).Size({640.0f, 640.0f})
                                   .AddCircle(theme.Palette("surface"));
        wheel.SetColor(theme.Palette("surface").WithAlphaScaled(0.18f));
    }
    // The result is in design units, which Tap converts to screen pixels.
    static engine::Vec2 Centre(const engine::Button& button) {
        const engine::RectTransform& rect = button.transform();
        return rect.LocalToDesign(rect.GetRect().Center());
    }
    void Tap(engine::Vec2 design) {
        engine::Input::InjectTap(engine::ScreenSpace::DesignToScreen(design));
        game.App().RunFrames(1);
    }
};

TEST_F(OverlaysInTheGame, TheGenericDialogOpensOverThePageAndItsSecondButtonAnswers) {
    UIGenericPopup& dialog = *engine::GameObject::FindObjectOfType<UIGenericPopup>();
    int stayed = 0;
    int quit = 0;
    GameEvents::ShowGenericPopup({"quit_game", "Leaving already?", "Your progress is saved. New words are waiting for you!",
                                  "Quit", "Stay"},
                                 {[&] { ++quit; }, [&] { ++stayed; }});
    game.App().Advance(1.2);
    game.Screenshot("generic_dialog");
    ASSERT_TRUE(GameConstants::isGenericPopupActive);

    // Stay is tapped first and Quit one frame later; quit remaining 0 shows that a late tap on an
    // answered dialog runs nothing.
    Tap(Centre(*dialog.btnTwo));
    Tap(Centre(*dialog.btnOne));
    game.App().Advance(0.6);
    EXPECT_EQ(stayed, 1);
    EXPECT_EQ(quit, 0);
    EXPECT_FALSE(GameConstants::isGenericPopupActive);
}

TEST_F(OverlaysInTheGame, AToastAndACountDownToastShowOverThePage) {
    ToastManager& toast = *engine::GameObject::FindObjectOfType<ToastManager>();
    GameEvents::ShowToast("Word already found");
    game.App().Advance(0.5);
    game.Screenshot("toast");
    EXPECT_EQ(toast.txtMsg->GetText(), "Word already found");
    EXPECT_FLOAT_EQ(toast.msgCG->Alpha(), 1.0f);

    // After the one second advanced below, 94 of the 95 seconds remain, which the toast shows as
    // 01:34. The toast is handed the timer's address, so the timer has to outlive the advances
    // that follow.
    Tools::Timer cooldown(95);
    cooldown.StartTimer();
    GameEvents::ShowCoolDownToast(&cooldown, "Next free video in {0}");
    game.App().Advance(1.0);
    game.Screenshot("toast_countdown");
    EXPECT_EQ(toast.txtMsg->GetText(), "Next free video in 01:34");
    game.App().Advance(2.0);
    EXPECT_FLOAT_EQ(toast.msgCG->Alpha(), 0.0f);
}

TEST_F(OverlaysInTheGame, TheFadeCoversThePageHalfWayThenRunsTheChangeAndLiftsAcrossALoad) {
    UIFadeInOut& fade = *UIFadeInOut::Instance();
    bool changed = false;
    GameEvents::DoFadeInOut([&] { changed = true; });
    game.App().Advance(0.25);
    game.Screenshot("fade_halfway");
    // A quarter of a second in, the cover is partly opaque and the change has not run; it waits
    // for a later point of the fade.
    EXPECT_GT(fade.fadeOutImage->Alpha(), 0.3f);
    EXPECT_LT(fade.fadeOutImage->Alpha(), 1.0f);
    EXPECT_FALSE(changed);
    game.App().Advance(1.25);
    EXPECT_TRUE(changed);
    EXPECT_FLOAT_EQ(fade.fadeOutImage->Alpha(), 0.0f);

    // The game scene ends and drops the hub; the overlay comes through and answers again.
    const engine::LifetimeToken alive = fade.Token();
    GameEvents::Clear();
    ASSERT_TRUE(game.StartGame());
    // The token tells whether the object behind `fade` was destroyed without touching it.
    ASSERT_TRUE(alive.Alive());
    changed = false;
    GameEvents::DoFadeInOut([&] { changed = true; });
    game.App().Advance(1.5);
    EXPECT_TRUE(changed);
}

} // namespace
} // namespace PTQ
