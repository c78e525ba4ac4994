/*
 * Runs countdown timers on the app's virtual time and records what they report, in order. A timer
 * needs a live TimerHandler to count; the fixture creates one before each test. StartTimer sends
 * tick 0 at once, then one tick follows per second, and after the last tick come the finished
 * callback and the OnTimerFinished listeners. Stopping, restarting, pausing and destroying a timer
 * are each checked for what must no longer arrive.
 */
#include "game/core/Timer.h"
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "game/core/TimerHandler.h"

namespace PTQ::Tools {
namespace {

// Writes every tick and callback of a timer into one journal, with the game time it came at.
struct Journal {
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnTick(int seconds) {
        ticks.push_back(seconds);
        entries.push_back("tick " + std::to_string(seconds));
    }
    void OnFinished() { entries.push_back("OnTimerFinished"); }
    // The callback keeps a raw pointer to this journal, so the journal must outlive the timers
    // that hold it. The fixture owns the journal, while the timers are locals of the test bodies
    // and go first.
    Timer::Callback Note(std::string what) {
        return [this, what] { entries.push_back(what); };
    }

    engine::Lifetime life;
    std::vector<int> ticks;
    std::vector<std::string> entries;
};

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::GameObject::Create("Timers").AddComponent<TimerHandler>(); }

    // The constructor callbacks and the event listeners write to the same journal, which is what
    // makes their relative order testable.
    std::unique_ptr<Timer> Make(int seconds) {
        auto timer = std::make_unique<Timer>(seconds, journal.Note("finished"), journal.Note("cancelled"), "test");
        timer->OnTimeUpdated.Add(&journal, &Journal::OnTick);
        timer->OnTimerFinished.Add(&journal, &Journal::OnFinished);
        return timer;
    }

    engine::TestApp app;
    Journal journal;
};

TEST_F(TimerTest, CountsWholeSecondsThenCallsTheFinishedCallbackThenItsListeners) {
    auto timer = Make(3);
    timer->StartTimer();
    EXPECT_EQ(journal.ticks, std::vector<int>{0}) << "the start is a tick at once";

    // The third second is due at 3.0, so at 2.95 the count is 2 and 3 - 2 = 1 second remains.
    app.Advance(2.95);
    EXPECT_EQ(journal.ticks, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(timer->GetRemainingTime(), 1);

    app.Advance(0.1);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"tick 0", "tick 1", "tick 2", "tick 3", "finished",
                                                         "OnTimerFinished"}));
    EXPECT_FALSE(timer->IsRunning());
    // Extra time after the end shows that a finished timer adds no further entries.
    app.Advance(3);
    EXPECT_EQ(journal.entries.size(), 6u);
}

TEST_F(TimerTest, APauseHoldsTheCountUntilTheResume) {
    auto timer = Make(5);
    timer->StartTimer();
    app.Advance(2.5);
    timer->Pause();
    app.Advance(10);
    EXPECT_EQ(timer->CurrentTime(), 2) << "the second under way runs out, but is not counted while paused";
    EXPECT_TRUE(timer->IsPaused());

    timer->Resume();
    // The pause began at 2.5 and ends at 12.5. The second under way has run out by then, so tick 3
    // comes with the resume, tick 4 near 13.5 and the last near 14.5. This step reaches 14.4, just
    // short of the end.
    app.Advance(1.9);
    EXPECT_EQ(timer->CurrentTime(), 4);
    EXPECT_EQ(journal.entries.back(), "tick 4");
    app.Advance(0.2);
    EXPECT_EQ(journal.entries.back(), "OnTimerFinished") << "about ten seconds later than unpaused";
}

TEST_F(TimerTest, StoppingCallsTheCancelledCallbackOnlyAndSilentStoppingCallsNeither) {
    auto stopped = Make(3);
    stopped->StartTimer();
    app.Advance(1.5);
    stopped->StopTimer();
    // A stopped timer reports 0 left, not the 2 seconds it still had to count.
    EXPECT_EQ(stopped->GetRemainingTime(), 0);
    EXPECT_EQ(stopped->GetRemainingTimeString(), "00:00");

    auto silenced = Make(3);
    silenced->StartTimer();
    app.Advance(1.0);
    silenced->StopTimerSilently();
    EXPECT_EQ(silenced->GetRemainingTime(), 0);

    // Both timers would have ended within this time, so a count that survived its stop would show
    // in the journal. The single "cancelled" belongs to the first timer.
    app.Advance(5);
    EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), "cancelled"), 1);
    EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), "finished"), 0);
    EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), "OnTimerFinished"), 0);
}

// A listener that stops the timer on its last tick: the finished callback must not follow.
struct StopOnTick {
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnTick(int seconds) {
        // Ticks count upwards, so the last one carries the total time.
        if (seconds == timer->TotalTime()) {
            timer->StopTimer();
        }
    }
    engine::Lifetime life;
    Timer* timer = nullptr;
};

TEST_F(TimerTest, AStopFromATickEndsTheCountThere) {
    auto timer = Make(2);
    StopOnTick stopper;
    stopper.timer = timer.get();
    // Make has already added the journal, so tick 2 is noted before this listener stops the timer.
    // The check that "cancelled" is the last entry depends on that order.
    timer->OnTimeUpdated.Add(&stopper, &StopOnTick::OnTick);
    timer->StartTimer();
    app.Advance(4);
    EXPECT_EQ(journal.entries.back(), "cancelled");
    EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), "finished"), 0);
}

TEST_F(TimerTest, AZeroSecondTimerFinishesAtOnceAndARestartCountsFromZero) {
    auto instant = Make(0);
    instant->StartTimer();
    // No time is advanced here: the tick, the callback and the listeners all run inside
    // StartTimer.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"tick 0", "finished", "OnTimerFinished"}));

    journal.entries.clear();
    journal.ticks.clear();
    auto timer = Make(2);
    timer->StartTimer();
    app.Advance(1.5);
    // Restarting at 1.5 drops the old count, which would have ended at 2.0. The new one ends at
    // 3.5, between the checks at 3.0 and 4.0, so "finished" appears once.
    timer->StartTimer();
    app.Advance(1.5);
    EXPECT_EQ(journal.ticks, (std::vector<int>{0, 1, 0, 1}));
    app.Advance(1);
    EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), "finished"), 1);
}

TEST_F(TimerTest, AFinishedCallbackMayStartTheTimerAgain) {
    std::unique_ptr<Timer> timer;
    int rounds = 0;
    // The callback captures the pointer by reference, so it must be declared before the timer is
    // made and is already filled when the callback runs.
    timer = std::make_unique<Timer>(1, [&] {
        journal.entries.push_back("finished");
        // Rounds 1 and 2 start the timer again and round 3 does not, so the listeners are told
        // once, after the third "finished".
        if (++rounds < 3) {
            timer->StartTimer();
        }
    });
    timer->OnTimerFinished.Add(&journal, &Journal::OnFinished);
    timer->StartTimer();
    app.Advance(5);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"finished", "finished", "finished", "OnTimerFinished"}))
        << "a restarted round does not also finish the round that restarted it";
}

TEST_F(TimerTest, ARemovedListenerHearsNoMoreTicksAndADestroyedTimerCallsNothing) {
    auto timer = Make(5);
    timer->StartTimer();
    app.Advance(1.5);
    timer->OnTimeUpdated.Remove(&journal, &Journal::OnTick);
    // The timer itself runs on to 3.5 here; only the removed listener misses ticks 2 and 3.
    app.Advance(2);
    EXPECT_EQ(journal.ticks, (std::vector<int>{0, 1}));

    // The token is taken while the timer exists, as it is the means of asking afterwards whether
    // the timer is gone.
    const engine::LifetimeToken token = timer->Token();
    timer.reset();
    EXPECT_FALSE(token.Alive());
    app.Advance(5);
    EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), "finished"), 0);
}

TEST_F(TimerTest, TheRemainingTimeReadsAsMinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* expected;
    };
    for (const Case entry : {Case{65, "01:05"}, Case{0, "00:00"}, Case{59, "00:59"}, Case{600, "10:00"},
                             Case{3700, "01:40"}}) {
        Timer timer(0);
        // The timer is never started, so nothing has elapsed and the new target is also the
        // remaining time. 3700 seconds are 1 h 1 min 40 s and read as 01:40, with the hour left
        // out.
        timer.UpdateTargetTime(entry.seconds);
        EXPECT_EQ(timer.GetRemainingTimeString(), entry.expected) << entry.seconds;
    }
}

TEST_F(TimerTest, WithoutAHostATimerSaysSoAndDoesNotCount) {
    engine::GameObject::Destroy(TimerHandler::Instance()->gameObject());
    app.RunFrames(1);
    ASSERT_EQ(TimerHandler::Instance(), nullptr);
    engine::LogCapture log;
    auto timer = Make(1);
    timer->StartTimer();
    app.Advance(2);
    // Without a host even the immediate tick 0 is missing, so StartTimer has no effect on the
    // journal.
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_TRUE(log.Contains("no timer host"));
}

TEST_F(TimerTest, ASecondHostRemovesItselfAndTheFirstKeepsCounting) {
    TimerHandler* first = TimerHandler::Instance();
    auto timer = Make(2);
    timer->StartTimer();
    // A token is kept instead of a reference because this component removes itself while time
    // advances.
    const engine::LifetimeToken second = engine::GameObject::Create("Timers").AddComponent<TimerHandler>().Token();
    app.Advance(2.1);
    EXPECT_FALSE(second.Alive());
    EXPECT_EQ(TimerHandler::Instance(), first);
    EXPECT_EQ(journal.entries.back(), "OnTimerFinished");
}

} // namespace
} // namespace PTQ::Tools
