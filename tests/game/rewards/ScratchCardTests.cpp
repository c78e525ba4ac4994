/*
 * Checks the scratch card from its first stroke to its closing: what is shown when, how each way
 * out pays and reports, what an unpaid ad leaves behind, and when the idle hint appears. The tests
 * share ScratchCardFixture, which plays the chapter's last level for real, so the amounts come
 * from the game's own payload. From there a test usually starts the card, rubs the cover off, taps
 * a button and waits for the routine to end. The variants are value-parameterized, and their names
 * become part of the test names.
 */
#include <ostream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScratchImage.h"
#include "engine/ui/Text.h"
#include "game/core/CoinsData.h"
#include "game/core/Preferences.h"
#include "game/monetization/ScratchCardDoubleRewardButton.h"
#include "tests/game/rewards/ScratchCardFixture.h"

namespace PTQ {
namespace {

using Rewarded = platform::AdsBehaviour::Rewarded;
using Kind = platform::LocalAdClient::Request::Kind;
using Format = platform::AdObject::Format;

// Rows of strokes that rub the whole cover off.
constexpr int kRows = 5;

// Reads x alone, which is enough to tell a hidden button at 0 from a grown one at 1.
float Scale(const engine::GameObject& object) {
    return object.transform().LocalScale().x;
}

// The parameter says whether the finished level was the last one, which decides if the coming-soon
// text is shown.
struct RevealTest : ScratchCardFixture, ::testing::WithParamInterface<bool> {};

TEST_P(RevealTest, TheRewardShowsOnlyOnceScratchingBeginsAndTheButtonsOnlyOnceItIsDone) {
    const bool lastLevel = GetParam();
    BuildGame();
    StartCard(FinishChapter(), lastLevel);
    EXPECT_EQ(Title(), "Scratch to win!");
    // Hiding is done in two ways: the coin panel and the double button are inactive, while the
    // no-thanks button is scaled to zero. Each needs its own kind of check.
    EXPECT_FALSE(CoinPanel().ActiveSelf());
    EXPECT_FALSE(Double().ActiveSelf());
    EXPECT_EQ(Scale(NoThanks()), 0.0f);
    EXPECT_EQ(card->comingSoonTextObj->ActiveSelf(), lastLevel);

    ScratchRows(1);
    EXPECT_TRUE(CoinPanel().ActiveSelf()) << "the first stroke uncovers the reward";
    // One row must leave part of the cover in place, otherwise the checks below would be looking
    // at a finished card.
    EXPECT_GT(card->scratchingImage->CoveredShare(), 0.05f);
    EXPECT_FALSE(Double().ActiveSelf());
    EXPECT_EQ(Scale(NoThanks()), 0.0f);
    EXPECT_EQ(Played(SoundType::REWARDS), 0);

    // These rows finish the cover, and the 0.7 s afterwards gives the buttons time to grow to a
    // usable size.
    ScratchRows(kRows);
    Run(0.7);
    EXPECT_EQ(Title(), "Awesome!");
    EXPECT_EQ(card->txtCoinValue->GetText(), "25");
    EXPECT_TRUE(Usable(Double()));
    EXPECT_TRUE(Usable(NoThanks()));
    EXPECT_EQ(Scale(Continue()), 0.0f);
    EXPECT_EQ(Played(SoundType::REWARDS), 1);
    EXPECT_FALSE(card->scratchingImage->TakesTouches());
    EXPECT_EQ(card->scratchingImage->GetAlpha(), 0.0f);
    EXPECT_EQ(card->comingSoonTextObj->ActiveSelf(), lastLevel);
    if (lastLevel) {
        EXPECT_EQ(Scale(*card->comingSoonTextObj), 1.0f);
    }
    EXPECT_GE(Played(SoundType::SCRATCH_CARD), 1) << "rubbing the cover sounds";
}

INSTANTIATE_TEST_SUITE_P(ChapterEnds, RevealTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "LastLevel" : "ChapterEnd"; });

// One way of leaving the card and what it must leave behind.
struct Leaving {
    const char* name;
    bool doubling;
    // Coins at the end: 106 + 25 = 131 for the plain reward, 106 + 2 * 25 = 156 for the doubled
    // one.
    int balance;
    // Only the extra coins from doubling are tallied, so 25 and not 50.
    int doubledTally;
    // Name of the one analytics event expected for the way the card was left.
    const char* leftBy;
};

void PrintTo(const Leaving& leaving, std::ostream* out) {
    *out << leaving.name;
}

struct LeavingTest : ScratchCardFixture, ::testing::WithParamInterface<Leaving> {};

// The balance before the card is 100 and 6 bonus coins; the chapter reward is 25.
TEST_P(LeavingTest, NoThanksEndsTheCardOnItsOwnAndDoublingWaitsForContinue) {
    const Leaving& c = GetParam();
    BuildGame();
    const LevelCompletePayload payload = FinishChapter();
    // Fixes the starting amounts first, so a change in the level's payout fails here and not in
    // the balances further down.
    ASSERT_EQ(payload.rewardedCoinFrom, 106);
    ASSERT_EQ(payload.rewardedCoinAmount, 25);
    StartCard(payload);
    ScratchRows(kRows);
    if (c.doubling) {
        ASSERT_TRUE(Tap(Double()));
        ASSERT_TRUE(app.RunUntil([&] { return Usable(Continue()); }, 5.0));
        EXPECT_EQ(Title(), "Reward doubled!");
        EXPECT_EQ(card->txtCoinValue->GetText(), "50");
        EXPECT_FALSE(Double().ActiveSelf());
        // Three idle seconds show that a doubled card does not close by itself.
        Run(3.0);
        EXPECT_TRUE(running.IsRunning()) << "the player leaves a doubled card by continue";
        ASSERT_TRUE(Tap(Continue()));
    } else {
        ASSERT_TRUE(Tap(NoThanks()));
    }
    ASSERT_TRUE(app.RunUntil([&] { return running.IsDone(); }, 5.0));
    EXPECT_EQ(controller->Coins(), c.balance);
    EXPECT_EQ(Counter(), std::to_string(c.balance));
    EXPECT_EQ(Preferences::OtherCoinsData().scratchCard2X, c.doubledTally);
    // Input is already off when the routine ends, although the fade still has a little to run.
    EXPECT_FALSE(card->panelCG->Interactable());
    Run(0.3);
    EXPECT_EQ(card->panelCG->Alpha(), 0.0f) << "the card's fade outlasts it a little";
    // The whole list is compared, so an extra or repeated event whose name starts with
    // scratch_card fails the test too.
    const std::vector<std::string> expected{"scratch_card_screen_shown level_num=4 chapter_name=Meadow",
                                            std::string(c.leftBy) + " level_num=4 chapter_name=Meadow"};
    EXPECT_EQ(Events("scratch_card"), expected);
    EXPECT_EQ(ads->Client().Count(Kind::ShowAd, Format::Rewarded), c.doubling ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTest,
                         ::testing::Values(Leaving{"NoThanks", false, 131, 0, "scratch_card_no_thanks_clicked"},
                                           Leaving{"Doubled", true, 156, 25, "scratch_card_continue_clicked"}),
                         [](const auto& info) { return info.param.name; });

// The parameter is how the rewarded ad ends without paying: closed early or failing to display.
struct UnpaidAdTest : ScratchCardFixture, ::testing::WithParamInterface<Rewarded> {};

TEST_P(UnpaidAdTest, AFailedOrClosedDoublingAdChangesNothing) {
    // Replaces the granting ads that the fixture's constructor set up.
    UseAds(GetParam());
    BuildGame();
    StartCard(FinishChapter());
    ScratchRows(kRows);
    ASSERT_TRUE(Tap(Double()));
    ASSERT_TRUE(ads->WaitForAdEnd());
    // Gives the card two frames to take in the ad's end before its state is read.
    app.RunFrames(2);
    EXPECT_TRUE(Usable(Double()));
    EXPECT_TRUE(Usable(NoThanks()));
    EXPECT_EQ(Title(), "Awesome!");
    EXPECT_EQ(card->txtCoinValue->GetText(), "25");
    // The plain reward is in the balance while the card is still open: 106 + 25 = 131. The unpaid
    // ad adds nothing to it.
    EXPECT_EQ(controller->Coins(), 131);
    EXPECT_EQ(Preferences::OtherCoinsData().scratchCard2X, 0);
    EXPECT_TRUE(running.IsRunning());

    ASSERT_TRUE(Tap(NoThanks()));
    ASSERT_TRUE(app.RunUntil([&] { return running.IsDone(); }, 5.0));
    EXPECT_EQ(Counter(), "131");
}

INSTANTIATE_TEST_SUITE_P(Endings, UnpaidAdTest, ::testing::Values(Rewarded::Close, Rewarded::DisplayFail),
                         [](const auto& info) { return info.param == Rewarded::Close ? "Closed" : "Failed"; });

// A single touch during the countdown and whether the hint still comes on time. A touchAt of 0
// means no touch at all.
struct IdleTouch {
    const char* name;
    // Seconds after the card starts, and the card's alpha then.
    double touchAt;
    // This is a factor on the alpha the card has at that moment: 0.5 halves it, 1.0 leaves it as
    // the fade has it.
    float alpha;
    bool hintAtFive;
};

void PrintTo(const IdleTouch& touch, std::ostream* out) {
    *out << touch.name;
}

struct IdleHintTest : ScratchCardFixture, ::testing::WithParamInterface<IdleTouch> {
    double started = 0.0;
    // The time is measured from the card's start, not from the call, so RunTo(3.0) followed by
    // RunTo(5.2) runs only 2.2 s more.
    void RunTo(double seconds) {
        app.RunUntil([&] { return app.Clock().Now() - started >= seconds; }, seconds + 1.0);
    }
};

// The hint comes 5 s after the card starts unless a touch on the card in full view starts the
// countdown again; a touch while it fades, or is half faded, leaves the countdown running.
TEST_P(IdleHintTest, OnlyTouchesOnTheCardInFullViewStartTheCountdownAgain) {
    const IdleTouch& c = GetParam();
    BuildGame();
    const LevelCompletePayload payload = FinishChapter();
    // The routine is started directly because StartCard would run 0.5 s at once, and one case has
    // to touch at 0.3 s.
    started = app.Clock().Now();
    running = host->StartRoutine(
        card->StartAnimation(payload.rewardedCoinAmount, payload.rewardedCoinFrom, payload.rewardedCoinTo, false));
    if (c.touchAt > 0.0) {
        RunTo(c.touchAt);
        const float shown = card->panelCG->Alpha();
        // The alpha is changed only for the frame of the tap and then put back, so the rest of the
        // run sees an ordinary card.
        card->panelCG->SetAlpha(shown * c.alpha);
        TapAt(540.0f, 40.0f); // below the card
        card->panelCG->SetAlpha(shown);
    }
    RunTo(5.2);
    EXPECT_EQ(Events("scratch_idle_anim_shown").size(), c.hintAtFive ? 1u : 0u);
    EXPECT_EQ(card->handAnim->gameObject().ActiveSelf(), c.hintAtFive);
    EXPECT_EQ(Scale(*card->titleObject) != 1.0f, c.hintAtFive) << "the title pulses with the hint";
    // A touch in full view at 3.0 s moves the hint to 8.0 s, just before this check. In the other
    // cases the hint from 5 s must still be the only one.
    RunTo(8.3);
    EXPECT_EQ(Events("scratch_idle_anim_shown").size(), 1u);

    // A card scratched off hints no more.
    const std::size_t hints = Events("scratch_idle_anim_shown").size();
    ScratchRows(kRows);
    // Twelve seconds is more than two full countdowns, so one left running would show up.
    Run(12.0);
    EXPECT_EQ(Events("scratch_idle_anim_shown").size(), hints);
    EXPECT_FALSE(card->handAnim->gameObject().ActiveSelf());
    EXPECT_EQ(Scale(*card->titleObject), 1.0f);
}

// Only the last case restarts the countdown: the card is fully visible there, while the touch at
// 0.3 s falls into the fade-in and the one at half alpha is ignored.
INSTANTIATE_TEST_SUITE_P(Touches, IdleHintTest,
                         ::testing::Values(IdleTouch{"None", 0.0, 1.0f, true},
                                           IdleTouch{"WhileFadingIn", 0.3, 1.0f, true},
                                           IdleTouch{"HalfFaded", 3.0, 0.5f, true},
                                           IdleTouch{"InFullView", 3.0, 1.0f, false}),
                         [](const auto& info) { return info.param.name; });

// Runs for twice the usual 5 s wait, with a touch at the start that would restart a countdown. The
// log line must still appear only once.
TEST_F(ScratchCardFixture, AnIdleTimeOfZeroStartsNoHintAndSaysSoOnce) {
    engine::LogCapture log;
    BuildGame({{"scratch_card_idle_timer", 0}});
    StartCard(FinishChapter());
    TapAt(540.0f, 40.0f);
    Run(10.0);
    EXPECT_TRUE(Events("scratch_idle_anim_shown").empty());
    EXPECT_EQ(log.Count("the idle hint is off"), 1u);
}

} // namespace
} // namespace PTQ
