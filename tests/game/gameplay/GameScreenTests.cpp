/*
 * Drives the built game page with button presses, input events and simulated time, then checks
 * which container holds a button, which overlays are active and what the hub and log recorded. A
 * test calls Build first, normally followed by StartLevel, and moves time with app.Advance or
 * app.RunFrames. Preferences and GameConstants are shared static state, so an unlock state has to
 * be set before StartLevel for the page to react to it. A button's parent tells the mode: the
 * gameplay container at rest, the overlay container during an introduction, the highlight
 * container during a pick.
 */
#include <string>
#include <vector>
#include <utility>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/core/UnlockState.h"
#include "game/core/WordData.h"
#include "game/gameplay/ExtraWords.h"
#include "game/gameplay/GameScreenData.h"
#include "game/gameplay/GameScreenLayout.h"
#include "game/gameplay/PowerupButtonGameplay.h"
#include "tests/game/gameplay/GameScreenFixture.h"

namespace PTQ {
namespace {

using GameScreenTest = GameScreenFixture;

// The button works as a toggle. The first press moves it to the highlight container and starts the
// pick; the second has to undo every part of that, including the hand and the particles, and leave
// the balance at 100.
TEST_F(GameScreenTest, PressingBullseyeTwiceCancelsThePick) {
    Build();
    StartLevel();
    PowerupButtonGameplay& bullseye = *screen->btnBullseyePowerup;

    bullseye.OnPowerupClicked();
    ASSERT_TRUE(controller->PlayerSelectingHint());
    EXPECT_EQ(bullseye.gameObject().Parent(), screen->powerupUseHighlightContainer);
    // At 1/64 s a frame this is about 38 frames. The fatal assert after it stops the test if the
    // button does not accept input, since a second press would then prove nothing.
    app.Advance(0.6);
    ASSERT_TRUE(bullseye.Interactive()) << "the same button cancels";

    bullseye.OnPowerupClicked();
    EXPECT_FALSE(controller->PlayerSelectingHint());
    EXPECT_EQ(bullseye.gameObject().Parent(), screen->gameplayButtonsContainer);
    EXPECT_FALSE(screen->bullseyeGridHandRect->gameObject().ActiveSelf());
    EXPECT_FALSE(bullseye.particleFXObject->ActiveSelf());
    EXPECT_EQ(controller->Coins(), 100);
}

// With a limit of 5 s, the touch at 4 s restarts the count, so 8 s after the start only 4 s are
// idle and nothing pulses. Another 1.5 s makes 5.5 s idle and gives one pulse. The last 5.5 s
// reach 11 s since the touch, past the second expiry near 10 s but short of a third near 15 s.
TEST_F(GameScreenTest, IdleCountdownRestartsOnTouchAndPulsesTheHintWhenItRunsOut) {
    Build({{"hint_idle_timer", 5}});
    StartLevel();
    ASSERT_NE(screen->HintIdleTimer(), nullptr);
    EXPECT_TRUE(screen->HintIdleTimer()->IsRunning());
    GameEvents::RegisterAnyInput(false);
    // Drops what the level start logged, so the counts and back() below concern idle events alone.
    hub.analytics.clear();

    app.Advance(4.0);
    GameEvents::RegisterAnyInput(true);
    app.Advance(4.0);
    EXPECT_FALSE(screen->btnHint->IsHighlighting()) << "the touch started the countdown again";
    EXPECT_EQ(hub.CountStarting("hint_idle_anim_shown"), 0u);

    app.Advance(1.5);
    EXPECT_TRUE(screen->btnHint->IsHighlighting());
    ASSERT_EQ(hub.CountStarting("hint_idle_anim_shown"), 1u);
    EXPECT_EQ(hub.analytics.back(), "hint_idle_anim_shown level_num=10 game_type=regular idle_seconds=5");
    EXPECT_TRUE(screen->HintIdleTimer()->IsRunning()) << "and runs again";

    app.Advance(5.5);
    EXPECT_EQ(hub.CountStarting("hint_idle_anim_shown"), 2u);
}

// A page without a timer and a page with a stopped one are both accepted. Input follows the level
// start here, yet the "off" message must still be logged a single time.
TEST_F(GameScreenTest, IdleTimeOfZeroStartsNoCountdownAndSaysSoOnce) {
    Build({{"hint_idle_timer", 0}});
    StartLevel();
    GameEvents::RegisterAnyInput(true);
    GameEvents::RegisterAnyInput(false);
    app.Advance(3.0);
    EXPECT_TRUE(screen->HintIdleTimer() == nullptr || !screen->HintIdleTimer()->IsRunning());
    EXPECT_EQ(log.Count("[Timer]Hint idle timer is off"), 1u);
    EXPECT_EQ(log.Count("[Timer]Starting Hint Idle Timer"), 0u);
}

// Shows the page directly with its data instead of through StartLevel, which would run past the
// beginning of the animation. After one frame the hint button must still be at scale 0, and after
// 2.5 s within 0.001 of full size.
TEST_F(GameScreenTest, LevelStartAnimatesTheButtonsInAndReportsTheStart) {
    Build();
    screens->Show("game", RecordData(GameScreenData{true}));
    app.RunFrames(1);
    EXPECT_TRUE(screen->PlayIntroAnim());
    EXPECT_FLOAT_EQ(screen->btnHint->transform().LocalScale().x, 0.0f);
    EXPECT_EQ(hub.attribution, std::vector<std::string>{"level_start level=10"});
    app.Advance(2.5);
    EXPECT_NEAR(screen->btnHint->transform().LocalScale().x, 1.0f, 0.001f);
    EXPECT_NEAR(screen->btnExtraWords->transform().LocalScale().x, 1.0f, 0.001f);
}

// Back shows the page again without GameScreenData, and that absence makes it skip the intro. The
// one attribution event left in the hub comes from StartLevel.
TEST_F(GameScreenTest, ComingBackWithoutDataShowsTheButtonsAtOnceAndReportsNoStart) {
    Build();
    StartLevel();
    screens->Show("store");
    app.Advance(1.0);
    EXPECT_FALSE(screen->HintIdleTimer()->IsRunning()) << "hidden pages do not count idle time";
    screens->Back();
    // One frame is deliberately short: a running intro would still hold the buttons near scale 0,
    // so a scale of 1 shows that it was skipped.
    app.RunFrames(1);

    EXPECT_EQ(screens->CurrentScreenId(), "game");
    EXPECT_FALSE(screen->PlayIntroAnim());
    EXPECT_FLOAT_EQ(screen->btnHint->transform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(screen->btnShuffle->transform().LocalScale().x, 1.0f);
    EXPECT_EQ(hub.attribution.size(), 1u) << "only the level start";
}

// The bullseye introduced to a player with 20 coins and no stock; the press opens the coin offer,
// which closes with this balance.
class ForcedIntroductionTest : public GameScreenFixture {
protected:
    // Runs the shared part of both outcomes, up to the closed offer. A failed ASSERT returns from
    // this helper alone, so the calling test still goes on to its own checks.
    void PressAndCloseOffer(int coinsWhenClosed) {
        Build({}, true);
        // The balance needs the controller that Build makes, and both values must be in place
        // before StartLevel, because the introduction is decided there.
        controller->SetCoins(20);
        Preferences::SetBullsEyeUnlockState(UnlockState::Unlocked);
        StartLevel();
        PowerupButtonGameplay& bullseye = *screen->btnBullseyePowerup;
        ASSERT_TRUE(screen->IsForceHintActive());
        ASSERT_TRUE(screen->hintOverlayObject->ActiveSelf());
        ASSERT_EQ(bullseye.gameObject().Parent(), screen->overlayButtonsContainer);
        // Showing the introduction already moves the state from Unlocked to Unused, before any
        // press.
        EXPECT_EQ(Preferences::BullsEyeUnlockState(), UnlockState::Unused);
        GameEvents::RegisterAnyInput(true);
        ASSERT_TRUE(screen->hintOverlayObject->ActiveSelf()) << "a touch does not close it";

        bullseye.OnPowerupClicked();
        ASSERT_TRUE(popups->IsPopupActive("not_enough_coins"));
        // The balance changes while the offer is still open, so the page finds the new value on
        // closing: 20 again means no purchase, 500 means coins were bought.
        controller->SetCoins(coinsWhenClosed);
        CoinOffer()->Hide(true);
        // Leaves two frames for the closing to reach the page before the caller looks at it.
        app.RunFrames(2);
    }
};

// The balance is 20 before and after, which counts as no purchase. The button must go back to its
// normal container, or it would stay behind with the hidden overlay.
TEST_F(ForcedIntroductionTest, EndsForThisLevelWhenTheOfferClosesWithoutAPurchase) {
    PressAndCloseOffer(20);
    EXPECT_FALSE(screen->IsForceHintActive());
    EXPECT_FALSE(screen->hintOverlayObject->ActiveSelf());
    EXPECT_EQ(screen->btnBullseyePowerup->gameObject().Parent(), screen->gameplayButtonsContainer);
    EXPECT_EQ(Preferences::BullsEyeUnlockState(), UnlockState::Unused) << "introduced again next level";
}

// A balance raised from 20 to 500 keeps the introduction open, with the button still on the
// overlay where it can be pressed again.
TEST_F(ForcedIntroductionTest, StaysWhenThePlayerBoughtCoins) {
    PressAndCloseOffer(500);
    EXPECT_TRUE(screen->IsForceHintActive());
    EXPECT_TRUE(screen->hintOverlayObject->ActiveSelf());
    EXPECT_EQ(screen->btnBullseyePowerup->gameObject().Parent(), screen->overlayButtonsContainer);
}

// Build is called without the coin offer, so no popup can close later and end the introduction.
// The press itself has to end it, spending nothing and leaving the state at Unused.
TEST_F(GameScreenTest, ForcedIntroductionWithoutACoinOfferEndsAtThePressInsteadOfTrappingThePlayer) {
    Build();
    controller->SetCoins(20);
    Preferences::SetFireworksUnlockState(UnlockState::Unlocked);
    StartLevel();
    ASSERT_TRUE(screen->IsForceHintActive());
    ASSERT_EQ(screen->btnFireworksPowerup->gameObject().Parent(), screen->overlayButtonsContainer);

    screen->btnFireworksPowerup->OnPowerupClicked();
    EXPECT_TRUE(log.Contains("no \"not_enough_coins\" offer yet for fireworks"));
    EXPECT_FALSE(screen->IsForceHintActive());
    EXPECT_FALSE(screen->hintOverlayObject->ActiveSelf());
    EXPECT_EQ(screen->btnFireworksPowerup->gameObject().Parent(), screen->gameplayButtonsContainer);
    EXPECT_EQ(Preferences::FireworksUnlockState(), UnlockState::Unused);
    EXPECT_FALSE(GameConstants::isPowerupActive) << "nothing was used";
}

// One unlock state covers both buttons, so they move to the overlay and back together. Unlike the
// forced powerup introductions, this one needs no press on a button to go away.
TEST_F(GameScreenTest, HintAndShuffleIntroductionClosesOnAnyTouch) {
    Preferences::SetHintUnlockState(UnlockState::Unlocked);
    Build();
    StartLevel();
    ASSERT_TRUE(screen->hintOverlayObject->ActiveSelf());
    EXPECT_EQ(screen->btnHint->gameObject().Parent(), screen->overlayButtonsContainer);
    EXPECT_EQ(screen->btnShuffle->gameObject().Parent(), screen->overlayButtonsContainer);
    EXPECT_EQ(Preferences::HintUnlockState(), UnlockState::Unused);
    // Idle time must not count while the introduction is up; a timer not made yet is accepted as
    // well.
    EXPECT_FALSE(screen->HintIdleTimer() != nullptr && screen->HintIdleTimer()->IsRunning());

    GameEvents::RegisterAnyInput(true);
    EXPECT_FALSE(screen->hintOverlayObject->ActiveSelf());
    EXPECT_EQ(screen->btnHint->gameObject().Parent(), screen->gameplayButtonsContainer);
    EXPECT_EQ(screen->btnShuffle->gameObject().Parent(), screen->gameplayButtonsContainer);
    EXPECT_FALSE(screen->btnHint->particleFXObject->ActiveSelf());
}

// A text laid out with no width sets one letter a line down the screen.
TEST_F(GameScreenTest, EveryTextOfThePageHasRoomToBeRead) {
    Build();
    for (const engine::Text* text : screen->gameObject().GetComponentsInChildren<engine::Text>(true)) {
        const engine::Vec2 size = text->gameObject().transform().Size();
        // The check is not fatal, so one run reports every text with a zero width or height.
        EXPECT_TRUE(size.x > 0.0f && size.y > 0.0f) << text->gameObject().Name() << " of "
                                                    << text->gameObject().Parent()->Name() << " is " << size.x
                                                    << " by " << size.y;
    }
}

// The waits add up to 0.5 s and then 1.1 s, one on each side of the one-second delay. The touch
// stores the acknowledgement in Preferences, and the second request is given 1.5 s, longer than
// the delay, to show that it stays closed.
TEST_F(GameScreenTest, LetterRevealNoticeOpensAfterASecondAndTheNextTouchAcknowledgesIt) {
    Preferences::SetLetterRevealUnlocked(false);
    Build();
    StartLevel();
    GameEvents::ShowLetterRevealFeature(true);
    app.Advance(0.5);
    EXPECT_FALSE(screen->LetterRevealUnlockToastActive());
    app.Advance(0.6);
    ASSERT_TRUE(screen->LetterRevealUnlockToastActive());
    EXPECT_TRUE(screen->letterRevealUnlockIntroPanel->ActiveSelf());
    EXPECT_FALSE(screen->hintOverlayObject->GetComponent<engine::Image>()->RaycastTarget()) << "the gift cell takes the tap";

    GameEvents::RegisterAnyInput(true);
    EXPECT_FALSE(screen->LetterRevealUnlockToastActive());
    EXPECT_TRUE(Preferences::LetterRevealUnlocked());
    EXPECT_FALSE(screen->hintOverlayObject->ActiveSelf());
    // The introductions use the same overlay, so the raycast target switched off for this notice
    // has to be switched on again.
    EXPECT_TRUE(screen->hintOverlayObject->GetComponent<engine::Image>()->RaycastTarget());

    GameEvents::ShowLetterRevealFeature(true);
    app.Advance(1.5);
    EXPECT_FALSE(screen->LetterRevealUnlockToastActive()) << "acknowledged once for good";
}

TEST_F(GameScreenTest, TutorialTextFollowsTheStepsThenGoes) {
    Preferences::SetIsTutorialCompleted(false);
    Build();
    StartLevel();
    EXPECT_TRUE(screen->tutorialOverlay->ActiveSelf());
    EXPECT_TRUE(screen->tutorialToastPanel->ActiveSelf());
    EXPECT_FALSE(screen->btnHint->gameObject().ActiveSelf());
    EXPECT_FALSE(screen->btnExtraWords->ActiveSelf());

    const std::pair<int, const char*> steps[] = {{0, "Spell EAR"}, {1, "Now spell ERA"}};
    for (const auto& [step, text] : steps) {
        // The counter and the word are shared values, and both must be set before
        // UpdateTutorialStep, which makes the page build its text. The word is stored in lower
        // case and shown in capitals: "ear" at step 0 gives "Spell EAR".
        GameConstants::tutorialWordFoundCounter = step;
        GameConstants::currentTutorialWord = WordData::FromJson({{"word", step == 0 ? "ear" : "era"}}, false);
        GameEvents::UpdateTutorialStep();
        EXPECT_EQ(screen->txtTutorial->GetText(), text);
    }
    // A counter equal to the step count lies one past the last step, since steps count from 0, and
    // that hides the tutorial.
    GameConstants::tutorialWordFoundCounter = GameScreenLayout::tutorialStepCount;
    GameEvents::UpdateTutorialStep();
    EXPECT_FALSE(screen->tutorialOverlay->ActiveSelf());
    EXPECT_FALSE(screen->tutorialToastPanel->ActiveSelf());
    GameConstants::currentTutorialWord.reset();
}

// The click is reported to analytics even though it leads only to a toast.
TEST_F(GameScreenTest, BonusWordsButtonToastsWhenThisLevelHasNone) {
    Build();
    StartLevel();
    screen->OnExtraWordsClicked();
    EXPECT_EQ(hub.toasts, std::vector<std::string>{"Find a bonus word first"});
    EXPECT_EQ(hub.CountStarting("extra_words_clicked"), 1u);
}

// The page's bottom and top edges of an object's box, in design units.
std::pair<float, float> DesignSpan(const engine::GameObject& object) {
    // Y grows upwards, so box.y is the bottom edge and box.y plus the height is the top; the pair
    // is returned in that order. Converting to design units makes objects under different parents
    // comparable.
    const engine::RectTransform& rect = object.transform();
    const engine::Rect box = rect.GetRect();
    return {rect.LocalToDesign({0.0f, box.y}).y, rect.LocalToDesign({0.0f, box.y + box.height}).y};
}

TEST_F(GameScreenTest, BonusWordPanelListsEachWordInARowOfItsOwnUnderItsTitle) {
    Build();
    StartLevel();
    const std::vector<std::string> words{"alpha", "beta", "gamma", "delta", "epsilon"};
    // The words go into the level's own record before ShowPanel, which fills the rows from it.
    for (const std::string& word : words) {
        controller->CurrentLevelExtraWords().Set(word, true);
    }
    ExtraWords& panel = *screen->views.extraWords;
    panel.ShowPanel();
    app.Advance(1.0);
    ASSERT_NE(panel.txtExtraWordsPanelTitle, nullptr);
    EXPECT_EQ(panel.txtExtraWordsPanelTitle->GetText(), "Bonus words");

    const float titleBottom = DesignSpan(panel.txtExtraWordsPanelTitle->gameObject()).first;
    float above = titleBottom;
    // Each row's top may not pass the bottom of what came before, starting with the title. If the
    // title ended at 300 and the first row spanned 250 to 300, the second would have to start at
    // 250 or lower. Rows are taken by position, and words[i] merely labels a failure.
    for (std::size_t i = 0; i < words.size(); ++i) {
        const engine::GameObject& row = panel.extraWordsContentParent->Child(i);
        const auto [bottom, top] = DesignSpan(row);
        EXPECT_GT(top - bottom, 40.0f) << words[i] << " has a row of its own height";
        EXPECT_LE(top, above) << words[i] << " sits below the title and the row before";
        above = bottom;
    }
}

} // namespace
} // namespace PTQ
