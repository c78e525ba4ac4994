/*
 * Runs the consent question, the loading screen and the ad wait together in the real game and
 * checks which of them takes the taps and what each shows. Control goes in through GameEvents and
 * through taps on the harness; results are read from the overlays, the popup manager and the saved
 * preferences. One long test carries the same state through a restart of the game scene and then
 * of the whole app, so its steps depend on their order.
 */
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/UIAdBuffer.h"
#include "game/menus/UILoadingScreen.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenManager.h"
#include "tests/e2e/GameHarness.h"

namespace PTQ {
namespace {

// The consent question and the two waits in the running game, over its page and its popups,
// through a restart of the game scene and of the app on the same folder.
struct WaitOverlaysAndConsent : ::testing::Test {
    // Optional, so that a test can destroy the game and build a new one in its place, which is how
    // the app restart is played.
    std::optional<GameHarness> game{std::in_place};
    engine::Lifetime life;
    int progressChecks = 0;

    engine::LifetimeToken Token() const { return life.Token(); }
    void OnCheckProgressStarted() { ++progressChecks; }

    void ListenForTheProgressCheck() {
        GameEvents::OnCheckProgressStarted.Add(this, &WaitOverlaysAndConsent::OnCheckProgressStarted);
    }
    // The start-up is over (its own overlay has come and gone) and play has been tapped.
    static bool InPlay() { return ScreenManager::Instance()->IsScreenActive("game"); }
    // Looked up afresh on each call, because a restart brings new overlays and a kept reference
    // would point at the old ones.
    static UILoadingScreen& Loading() { return *engine::GameObject::FindObjectOfType<UILoadingScreen>(); }
    static UIAdBuffer& AdWait() { return *engine::GameObject::FindObjectOfType<UIAdBuffer>(); }
    static engine::GameObject& Accept() {
        return *engine::GameObject::FindObjectOfType<PopupManager>()->gameObject().FindDescendant("btn_accept");
    }
};

TEST_F(WaitOverlaysAndConsent, TheLoadingScreenHoldsTheConsentUntilItLiftsAndTheAnswerOutlivesARestart) {
    ASSERT_TRUE(game->StartGame());
    ListenForTheProgressCheck();
    ASSERT_TRUE(game->WaitFor([] { return PopupManager::Instance()->IsPopupActive(PopupIDs::consentPopup); }, 5.0))
        << "a new player is asked first";
    // Clears whatever the start-up counted, so that the checks below see only what the accept
    // button causes.
    progressChecks = 0;
    ASSERT_TRUE(game->WaitUntilTappable(Accept(), 2.0));
    game->Screenshot("consent_popup");

    GameEvents::ShowHideLoading(true, "");
    game->App().Advance(0.6);
    game->Screenshot("loading_over_consent");
    EXPECT_EQ(Loading().txtLoadingMsg->GetText(), "Checking your progress...");
    // The button was tappable a moment ago, so if this tap has no effect, it is the loading screen
    // that stopped it. Both the event and the saved answer are checked.
    game->Tap(Accept());
    EXPECT_EQ(progressChecks, 0) << "the loading screen sits above the popups";
    EXPECT_FALSE(Preferences::HasAdConsentGiven());

    GameEvents::ShowHideLoading(false, "");
    game->App().Advance(0.6);
    // The same tap as before, now with the overlay gone, gets through and raises the event exactly
    // once.
    game->Tap(Accept());
    EXPECT_EQ(progressChecks, 1);
    game->App().Advance(1.0);
    EXPECT_FALSE(PopupManager::Instance()->IsAnyPopupActive());

    GameEvents::ShowAdBuffer(true, "msg_ad_buffer");
    game->App().Advance(0.6);
    game->Screenshot("ad_buffer");
    // The event carries a message key, and the overlay shows the translated text for it.
    EXPECT_EQ(AdWait().txtLoadingMsg->GetText(), "Loading ad...");
    EXPECT_FLOAT_EQ(AdWait().cg->Alpha(), 1.0f);
    GameEvents::ShowAdBuffer(false, "msg_ad_buffer");
    game->App().Advance(0.6);
    EXPECT_FLOAT_EQ(AdWait().cg->Alpha(), 0.0f);

    // The game scene starts over and drops the hub; its new overlays answer, each once.
    GameEvents::Clear();
    // The hub was cleared first, so this start must register its own listeners. A count of 2 below
    // would mean that an overlay had subscribed twice, a count of 0 that it had not subscribed at
    // all.
    ASSERT_TRUE(game->StartGame());
    ASSERT_TRUE(game->TapPlay());
    ASSERT_TRUE(game->WaitFor(InPlay, 10.0));
    EXPECT_EQ(GameEvents::OnShowingHidingLoading.Count(), 1u);
    EXPECT_EQ(GameEvents::OnShowAdBuffer.Count(), 1u);
    GameEvents::ShowHideLoading(true, "");
    game->App().Advance(0.6);
    EXPECT_FLOAT_EQ(Loading().cg->Alpha(), 1.0f);
    EXPECT_TRUE(Loading().cg->BlocksRaycasts());

    // The folder is taken out before reset destroys the harness that gave it; it holds the saved
    // answer that the next game must find.
    const std::shared_ptr<GameHarness::UserFolder> folder = game->Folder();
    game.reset();
    game.emplace(folder);
    ASSERT_TRUE(game->StartGame());
    ASSERT_TRUE(game->TapPlay()) << "no question the second time";
    ASSERT_TRUE(game->WaitFor(InPlay, 10.0));
    EXPECT_TRUE(Preferences::HasAdConsentGiven());
    EXPECT_TRUE(Preferences::ShouldShowPersonalizedAd());
    // The language changes while the game runs, and the next showing of the loading screen must
    // already use it.
    Tormelin::Localization::LocalizationHandler::ChangeLanguage(Tormelin::Localization::LanguageType::Russian);
    GameEvents::ShowHideLoading(true, "");
    game->App().Advance(0.6);
    game->Screenshot("loading_ru");
    EXPECT_EQ(Loading().txtLoadingMsg->GetText(), "Проверяем ваш прогресс...");
}

} // namespace
} // namespace PTQ
