/*
 * Raises toasts through GameEvents and follows the strip as it fades in, stays and fades out.
 * Plain toasts carry fixed text; count-down toasts put a timer's remaining time into a format and
 * rewrite it on each tick. The tests step time to just before and just after a change, and count
 * the timer's listeners to see when the strip takes hold of a timer and lets it go.
 */
#include "game/ui/ToastManager.h"
#include <memory>
#include <string>
#include <vector>
#include "engine/core/LogCapture.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/Timer.h"
#include "game/core/TimerHandler.h"
#include "tests/game/ui/OverlayTestFixture.h"

namespace PTQ {
namespace {

struct ToastManagerTest : OverlayTestFixture {
    // These three are initialised in the order declared, each from the one before, so the order
    // must stay.
    engine::GameObject& root = ToastManager::MakeTemplate().Instantiate();
    ToastManager& toast = *root.GetComponent<ToastManager>();
    engine::CanvasGroup& strip = *toast.msgCG;

    ToastManagerTest() {
        engine::GameObject::Create("Timers").AddComponent<TimerHandler>();
        // The challenge flag is global and changes how long a plain toast stays, so it is cleared
        // both before and after each test.
        GameConstants::isChallengeModeActive = false;
        app.RunFrames(1);
    }
    ~ToastManagerTest() override { GameConstants::isChallengeModeActive = false; }

    std::string Shown() const { return toast.txtMsg->GetText(); }
    // Up and Down each need alpha and both input flags to agree, so a strip that is invisible but
    // still blocks input is neither.
    bool Up() const { return strip.Alpha() > 0.0f && strip.Interactable() && strip.BlocksRaycasts(); }
    bool Down() const { return strip.Alpha() == 0.0f && !strip.Interactable() && !strip.BlocksRaycasts(); }
};

TEST_F(ToastManagerTest, APlainToastFadesInStaysItsTimeThenFadesOut) {
    struct Case {
        bool challenge;
        double stay;
    };
    for (const Case c : {Case{false, 2.0}, Case{true, 1.0}}) {
        SCOPED_TRACE(c.challenge ? "challenge" : "regular");
        GameConstants::isChallengeModeActive = c.challenge;
        GameEvents::ShowToast("Word already found");
        EXPECT_EQ(Shown(), "Word already found");
        const double fadedIn = ToastManager::fadeSeconds + frame;
        Run(fadedIn);
        EXPECT_FLOAT_EQ(strip.Alpha(), 1.0f);
        // Stops one frame short of the end of the stay. The stay is counted from the moment the
        // toast is raised, so the fade-in is part of the 2 seconds, or of the 1 second in
        // challenge mode.
        Run(c.stay - fadedIn - frame);
        EXPECT_FLOAT_EQ(strip.Alpha(), 1.0f);
        Run(frame + ToastManager::fadeSeconds / 2);
        EXPECT_LT(strip.Alpha(), 1.0f);
        EXPECT_TRUE(Up());
        Run(ToastManager::fadeSeconds);
        EXPECT_TRUE(Down());
    }
    const std::vector<ShownRecorder::Shown> expected{{"static_toast", "game"}, {"static_toast", "game"}};
    EXPECT_EQ(recorder->shown, expected);
}

TEST_F(ToastManagerTest, ANewToastReplacesTheTextAndRestartsTheStay) {
    GameEvents::ShowToast("First");
    Run(1.5);
    GameEvents::ShowToast("Second");
    EXPECT_EQ(Shown(), "Second");
    // This is almost 3.5 seconds after the first toast, whose own stay would have ended at 2, so
    // the strip is still full only because the second toast started the stay again.
    Run(2.0 - frame);
    EXPECT_FLOAT_EQ(strip.Alpha(), 1.0f);
    Run(frame + ToastManager::fadeSeconds + frame);
    EXPECT_TRUE(Down());
}

TEST_F(ToastManagerTest, AToastRaisedWhileTheLastFadesOutComesBackUpForItsWholeStay) {
    GameEvents::ShowToast("First");
    // Stops half way through the fade-out. The second toast has to cancel the rest of it, or the
    // strip would go down under the new text.
    Run(2.0 + ToastManager::fadeSeconds / 2);
    ASSERT_LT(strip.Alpha(), 1.0f);
    GameEvents::ShowToast("Second");
    Run(ToastManager::fadeSeconds + frame);
    EXPECT_FLOAT_EQ(strip.Alpha(), 1.0f);
    Run(1.0);
    EXPECT_TRUE(Up());
    EXPECT_EQ(Shown(), "Second");
}

TEST_F(ToastManagerTest, ACountDownFollowsItsTimerWithOneListenerOverTwoShowsAndLetsGoWhenHidden) {
    GameConstants::isChallengeModeActive = true;
    Tools::Timer timer(90);
    timer.StartTimer();
    GameEvents::ShowCoolDownToast(&timer, "Next video in {0}");
    EXPECT_EQ(Shown(), "Next video in 01:30");
    Run(1.0);
    EXPECT_EQ(Shown(), "Next video in 01:29");

    GameEvents::ShowCoolDownToast(&timer, "Wait {0}");
    // The second show follows the same timer, and the count proves it did not add a second
    // listener, while the new format is in use at once.
    EXPECT_EQ(timer.OnTimeUpdated.Count(), 1u);
    EXPECT_EQ(Shown(), "Wait 01:29");
    // A count-down stays its full time in a challenge too.
    Run(2.0 - frame);
    EXPECT_FLOAT_EQ(strip.Alpha(), 1.0f);
    // The run stops a frame short of two seconds, so only one more tick has come: 01:29 became
    // 01:28.
    EXPECT_EQ(Shown(), "Wait 01:28");
    Run(frame + ToastManager::fadeSeconds + frame);
    EXPECT_TRUE(Down());
    EXPECT_EQ(timer.OnTimeUpdated.Count(), 0u);

    const std::vector<ShownRecorder::Shown> expected{{"cooldown_toast", "game"}, {"cooldown_toast", "game"}};
    EXPECT_EQ(recorder->shown, expected);
}

TEST_F(ToastManagerTest, OnlyTheLatestTimerWritesTheText) {
    Tools::Timer older(60);
    Tools::Timer newer(30);
    older.StartTimer();
    newer.StartTimer();
    GameEvents::ShowCoolDownToast(&older, "{0}");
    GameEvents::ShowCoolDownToast(&newer, "{0}");
    // Following the newer timer lets go of the older one at once, not at the next tick or fade.
    EXPECT_EQ(older.OnTimeUpdated.Count(), 0u);
    Run(1.0);
    EXPECT_EQ(Shown(), "00:29");

    // A tick of the older timer, however it arrives, never writes its own time.
    newer.Pause();
    Run(1.0);
    older.OnTimeUpdated.Raise(older.CurrentTime());
    EXPECT_EQ(Shown(), "00:29");
}

// The strip stays linked to the count-down's timer until it has faded out, plain toast or not.
TEST_F(ToastManagerTest, APlainToastKeepsTheCountDownLinkUntilTheFadeOut) {
    Tools::Timer timer(60);
    timer.StartTimer();
    GameEvents::ShowCoolDownToast(&timer, "{0}");
    GameEvents::ShowToast("Not enough coins");
    EXPECT_EQ(Shown(), "Not enough coins");
    EXPECT_EQ(timer.OnTimeUpdated.Count(), 1u);
    Run(1.0);
    EXPECT_EQ(Shown(), "00:59") << "the next tick writes the count-down again";
    // Together with the second already run this covers the 2 second stay of the plain toast, then
    // the fade-out that ends the link.
    Run(1.0 + ToastManager::fadeSeconds + frame);
    EXPECT_TRUE(Down());
    EXPECT_EQ(timer.OnTimeUpdated.Count(), 0u);
}

TEST_F(ToastManagerTest, ATimerThatGoesWhileFollowedIsLetGoQuietly) {
    auto timer = std::make_unique<Tools::Timer>(60);
    timer->StartTimer();
    GameEvents::ShowCoolDownToast(timer.get(), "{0}");
    // The timer is destroyed before its first tick while the strip still follows it. The text
    // stays at 01:00, and the strip goes down without the timer.
    timer.reset();
    Run(3.0);
    EXPECT_TRUE(Down());
    EXPECT_EQ(Shown(), "01:00");
}

TEST_F(ToastManagerTest, BadCountDownRequestsAreReportedOrShownAsTheyStand) {
    engine::LogCapture log;
    // Without a timer the request is logged and dropped: the strip stays down and no toast is
    // recorded as shown.
    GameEvents::ShowCoolDownToast(nullptr, "{0}");
    EXPECT_TRUE(log.Contains("[ToastManager] a count-down toast came without its timer"));
    Run(ToastManager::fadeSeconds);
    EXPECT_TRUE(Down());
    EXPECT_TRUE(recorder->shown.empty());

    Tools::Timer timer(5);
    // The format has no {0} to fill, so the text is shown unchanged.
    GameEvents::ShowCoolDownToast(&timer, "Wait {1}");
    EXPECT_EQ(Shown(), "Wait {1}");
}

} // namespace
} // namespace PTQ
