/*
 * Drives the challenge coins panel through global game events and checks its slide, its counter
 * and the hand-over to the end page. Nothing calls the panel directly: a test raises an event,
 * runs a stretch of game time and reads the panel's text, position or canvas. Expectations
 * therefore depend on the running times, which are chosen to fall before or after a slide or a
 * landing.
 */
#include "game/challenge/UIChallengeCoins.h"
#include <gtest/gtest.h>
#include <string>
#include "engine/anim/Tween.h"
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/core/GameEvents.h"
#include "tests/TestDataDir.h"
#include "tests/game/ui/UIFixture.h"

namespace PTQ {
namespace {

// The scene's panel as the scene makes it, a coin cell on the board and a counter on the end page.
struct UIChallengeCoinsTest : UIFixture {
    engine::LogCapture log;
    UIChallengeCoins* panel = nullptr;
    engine::RectTransform* cell = nullptr;
    engine::RectTransform* endCounter = nullptr;

    UIChallengeCoinsTest() {
        // Installed before the panel exists, so its slides have a runner from the start.
        engine::TweenRunner::Install(app);
        if (auto theme = engine::Theme::Load(DataDir() / "config/theme.json")) {
            engine::Theme::SetActive(std::move(*theme));
        }
        panel = UIChallengeCoins::MakeTemplate().Instantiate().GetComponent<UIChallengeCoins>();
        cell = &engine::GameObject::Create("CoinCell").transform();
        cell->SetAnchoredPosition({-300.0f, 400.0f});
        endCounter = &engine::GameObject::Create("EndCounter").transform();
        endCounter->SetAnchoredPosition({0.0f, -200.0f});
        app.RunFrames(1);
    }
    // Listeners and the tween runner are global, so both are removed while app is still alive; the
    // next test would otherwise meet them.
    ~UIChallengeCoinsTest() override {
        GameEvents::Clear();
        app.RemoveService(engine::TweenRunner::Instance());
    }

    std::string Counter() const { return panel->txtCoins->GetText(); }
    float PanelX() const { return panel->animContainer->transform().AnchoredPosition().x; }
    bool Shown() const { return panel->_canvas->Enabled(); }
};

TEST_F(UIChallengeCoinsTest, SlidesInOnceAndOutAgainHidingWhenTheSlideEnds) {
    GameEvents::ShowChallengeCoinsUI(true);
    EXPECT_TRUE(Shown());
    // The panel starts its slide at x 500 and rests at 130; 0.3 s is enough for either direction.
    EXPECT_FLOAT_EQ(PanelX(), 500.0f);
    Run(0.3);
    EXPECT_FLOAT_EQ(PanelX(), 130.0f);

    // A badge set since must stay as it is: a second show changes nothing.
    panel->powerplayPanel->SetActive(true);
    GameEvents::ShowChallengeCoinsUI(true);
    EXPECT_FLOAT_EQ(PanelX(), 130.0f);
    EXPECT_FALSE(engine::Tween::IsTweening(*panel->animContainer)) << "no second slide";
    EXPECT_TRUE(panel->powerplayPanel->ActiveSelf()) << "the badge is not looked at again";

    GameEvents::ShowChallengeCoinsUI(false);
    EXPECT_FALSE(panel->_poolCanvas->Enabled()) << "the flying coins go at once";
    EXPECT_TRUE(Shown()) << "the panel slides out first";
    Run(0.3);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(PanelX(), 500.0f);
    // The ignored second show is still logged, hence two lines for one slide.
    EXPECT_EQ(log.Count("[Challenge]:Showing coins panel"), 2u);
    EXPECT_EQ(log.Count("[Challenge]:Hiding coins panel"), 1u);
}

TEST_F(UIChallengeCoinsTest, CoinsCountAsTheyLandAndThoseLandingAfterTheTransferAddToZero) {
    GameEvents::ShowChallengeCoinsUI(true);
    GameEvents::AddChallengeCoins(cell, 1);
    GameEvents::AddChallengeCoins(cell, 1);
    // A coin lands between 0.5 s and 1.1 s after it is added: the counter reads 0 at the first
    // check and 2 at the second.
    Run(0.5);
    EXPECT_EQ(Counter(), "0") << "still flying";
    Run(0.6);
    EXPECT_EQ(Counter(), "2");

    GameEvents::AddChallengeCoins(cell, 1);
    // The callback holds this by reference and fires during a later Run, so it must live as long
    // as the test.
    bool transferred = false;
    GameEvents::TransferChallengeCoins(endCounter, [&] { transferred = true; });
    EXPECT_EQ(Counter(), "0") << "the transfer empties the counter as it starts";
    // The third coin takes off just before the transfer. The transfer reports back between 0.7 s
    // and 0.8 s; by 1.1 s the coin has landed, so the counter goes from 2 to 0 to 1.
    Run(0.7);
    EXPECT_FALSE(transferred);
    Run(0.1);
    EXPECT_TRUE(transferred) << "one coin reaches the end page's counter";
    Run(0.3);
    EXPECT_EQ(Counter(), "1") << "the coin still flying lands on the emptied counter";

    GameEvents::ResetChallengeCoins();
    EXPECT_EQ(Counter(), "0");
}

} // namespace
} // namespace PTQ
