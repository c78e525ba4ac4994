/*
 * Checks when coroutine routines start, resume, end and free their frames under a component that
 * owns them. Runner notes lines tagged with the frame number, and most tests compare that trace
 * exactly, so an extra, missing or late step fails. RunFrames drives the clock with a fixed frame
 * length, which turns a wait in seconds into a known frame. Sentinels inside routine bodies add a
 * line when the frame is freed, and handles report whether a routine is still running. The last
 * group checks DelayThis, which calls back after a wait in scaled time.
 */
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Routine.h"
#include "engine/core/TestApp.h"
#include "engine/core/Time.h"

namespace {

using engine::Routine;
using engine::RoutineHandle;

using Trace = std::vector<std::string>;

// Records lines tagged with the frame they happened in.
class Runner : public engine::Component {
public:
    Trace trace;
    // Tests set these hooks to act at a given point of the frame; an empty hook is skipped, since
    // calling an empty std::function throws.
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;

    void Note(const std::string& line) { trace.push_back(line + "@" + std::to_string(engine::Time::frameCount)); }

protected:
    void Update() override {
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override {
        if (onLateUpdate) {
            onLateUpdate();
        }
    }
};

// Notes its own destruction: shows a stopped routine's frame was really freed.
struct Sentinel {
    // The destructor writes through this reference, so a routine frame holding a Sentinel must be
    // freed while the runner still exists.
    Runner& runner;
    std::string name;
    ~Sentinel() { runner.Note(name + " freed"); }
};

struct RoutineFixture : ::testing::Test {
    // Frames last 0.1 s, so unless the time scale changes, a wait of 0.3 s ends on the third frame
    // after it begins.
    engine::TestApp app{0.1};
    Runner& runner = engine::GameObject::Create("runner").AddComponent<Runner>();
};

Routine WaitSeconds(Runner& runner, float seconds) {
    runner.Note("begin");
    co_await engine::WaitForSeconds(seconds);
    runner.Note("end");
}

struct LandingCase {
    double frameSeconds;
    float timeScale;
    float waitSeconds;
    // Number of the frame in which the wait must end, counted from a start at frame 0.
    std::int64_t landingFrame;
};

class WaitForSecondsLanding : public ::testing::TestWithParam<LandingCase> {};

TEST_P(WaitForSecondsLanding, ResumesOnTheFirstFrameThatReachesTheTime) {
    const LandingCase& c = GetParam();
    engine::TestApp app(c.frameSeconds);
    engine::Time::timeScale = c.timeScale;
    Runner& runner = engine::GameObject::Create("runner").AddComponent<Runner>();
    runner.StartRoutine(WaitSeconds(runner, c.waitSeconds));
    // The three spare frames let a late resume show up with its wrong frame number, and would also
    // expose a second one.
    app.RunFrames(static_cast<int>(c.landingFrame) + 3);
    EXPECT_EQ(runner.trace, (Trace{"begin@0", "end@" + std::to_string(c.landingFrame)}));
}

INSTANTIATE_TEST_SUITE_P(Table, WaitForSecondsLanding,
                         ::testing::Values(LandingCase{0.1, 1.0f, 1.0f, 10},       // sums of 0.1 must not miss by a rounding
                                           LandingCase{1.0 / 60, 1.0f, 0.5f, 30},  // one frame per 1/60 s
                                           LandingCase{0.1, 1.0f, 0.0f, 1},        // a zero wait still waits a frame
                                           LandingCase{0.25, 1.0f, 0.3f, 2},       // lands on the first frame past it
                                           LandingCase{0.1, 0.5f, 1.0f, 20},       // scaled time runs at half speed
                                           LandingCase{1.0, 1.0f, 1.0f, 3}));      // a long frame counts as 1/3 s

TEST_F(RoutineFixture, RoutinesResumeInTheOrderTheyWereStarted) {
    // The owner and name are parameters, not captures: a coroutine keeps its parameters in its own
    // frame, whereas captures stay in the lambda object and would dangle if that went away first.
    auto ticker = [](Runner& owner, std::string name) -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await engine::NextFrame();
            owner.Note(name);
        }
    };
    runner.StartRoutine(ticker(runner, "a"));
    runner.StartRoutine(ticker(runner, "b"));
    runner.StartRoutine(ticker(runner, "c"));
    // The third frame has nothing left to resume; it shows that both loops ended after two rounds.
    app.RunFrames(3);
    EXPECT_EQ(runner.trace, (Trace{"a@1", "b@1", "c@1", "a@2", "b@2", "c@2"}));
}

TEST_F(RoutineFixture, StartRunsAtOnceAndEveryWaitLastsAtLeastOneFrame) {
    auto routine = [](Runner& owner) -> Routine {
        owner.Note("start");
        // The condition already holds, yet the wait still gives up the rest of this frame. The two
        // waits below behave the same way, so the four notes fall on four successive frames.
        co_await engine::WaitUntil([] { return true; });
        owner.Note("until");
        co_await engine::WaitWhile([] { return false; });
        owner.Note("while");
        co_await engine::WaitForSecondsRealtime(0.0f);
        owner.Note("realtime");
    };
    // Moves off frame 0 first, so that the routine starts between frames 1 and 2 and its first
    // note carries frame 1.
    app.RunFrames(1);
    runner.StartRoutine(routine(runner));
    EXPECT_EQ(runner.trace, (Trace{"start@1"}));
    app.RunFrames(4);
    EXPECT_EQ(runner.trace, (Trace{"start@1", "until@2", "while@3", "realtime@4"}));
}

TEST_F(RoutineFixture, ARoutineThatNeverWaitsIsDoneWhenStartReturns) {
    auto instant = [](Runner& owner) -> Routine {
        owner.Note("ran");
        // Needed to make the lambda a coroutine at all: without a co_ keyword in the body it would
        // be a plain function that returns no Routine.
        co_return;
    };
    const RoutineHandle handle = runner.StartRoutine(instant(runner));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(runner.trace, (Trace{"ran@0"}));
}

TEST_F(RoutineFixture, RealtimeWaitsIgnoreTheTimeScale) {
    engine::Time::timeScale = 0.0f;
    auto both = [](Runner& owner) -> Routine {
        co_await engine::WaitForSecondsRealtime(0.3f);
        owner.Note("realtime");
        // Begins in frame 3 while scaled time stands still, so it makes no progress through frame
        // 10. The first frame at normal speed adds the 0.1 s it needs and ends it in frame 11.
        co_await engine::WaitForSeconds(0.1f);
        owner.Note("scaled");
    };
    runner.StartRoutine(both(runner));
    app.RunFrames(10);
    EXPECT_EQ(runner.trace, (Trace{"realtime@3"}));
    engine::Time::timeScale = 1.0f;
    app.RunFrames(2);
    EXPECT_EQ(runner.trace, (Trace{"realtime@3", "scaled@11"}));
}

TEST_F(RoutineFixture, EndOfFrameResumesAfterTheNextFramesLateUpdate) {
    auto routine = [](Runner& owner) -> Routine {
        co_await engine::EndOfFrame();
        owner.Note("end of frame");
        co_await engine::EndOfFrame();
        owner.Note("end of the frame after");
    };
    bool started = false;
    runner.onUpdate = [&] {
        // Update runs each frame, so the flag keeps later frames from starting more copies of the
        // routine.
        if (!started) {
            started = true;
            runner.StartRoutine(routine(runner));
        }
    };
    runner.onLateUpdate = [&] { runner.Note("late"); };
    app.RunFrames(3);
    // The routine starts in the Update of frame 1 but is not resumed at the end of that frame: the
    // first wait ends in frame 2, after its "late" note.
    EXPECT_EQ(runner.trace, (Trace{"late@1", "late@2", "end of frame@2", "late@3", "end of the frame after@3"}));
}

Routine Child(Runner& owner, int frames) {
    // Declared first, so it is destroyed after the rest of the body has run and "child freed"
    // follows "child done".
    Sentinel sentinel{owner, "child"};
    for (int i = 0; i < frames; ++i) {
        co_await engine::NextFrame();
    }
    owner.Note("child done");
}

Routine Parent(Runner& owner) {
    Sentinel sentinel{owner, "parent"};
    owner.Note("parent begins");
    // The child's two waits carry it to frame 2. Its frame is freed before the next statement here
    // runs, and the parent goes on without losing another frame.
    co_await Child(owner, 2);
    owner.Note("parent resumes");
    co_await engine::NextFrame();
    owner.Note("parent done");
}

TEST_F(RoutineFixture, ANestedRoutineRunsToItsEndAndTheParentGoesOnInTheSameStep) {
    runner.StartRoutine(Parent(runner));
    app.RunFrames(4);
    EXPECT_EQ(runner.trace, (Trace{"parent begins@0", "child done@2", "child freed@2", "parent resumes@2",
                                   "parent done@3", "parent freed@3"}));
}

TEST_F(RoutineFixture, StoppingTheParentStopsTheNestedRoutineAndFreesBoth) {
    RoutineHandle handle = runner.StartRoutine(Parent(runner));
    app.RunFrames(1);
    runner.StopRoutine(handle);
    // The stop comes while the child is in its second wait. The inner frame is freed before the
    // outer one, both inside the StopRoutine call, with no further frame needed.
    EXPECT_EQ(runner.trace, (Trace{"parent begins@0", "child freed@1", "parent freed@1"}));
    EXPECT_TRUE(handle.IsDone());
    app.RunFrames(4);
    EXPECT_EQ(runner.trace.size(), 3u);
}

TEST_F(RoutineFixture, ARoutineThatStopsItselfEndsAtItsNextWait) {
    RoutineHandle self;
    // The handle comes by reference because it is still empty when the routine starts; it is
    // filled in when StartRoutine returns.
    auto routine = [](Runner& owner, RoutineHandle& me) -> Routine {
        // This wait gives the test time to store the handle. Without it, StopRoutine would be
        // given an empty one.
        co_await engine::NextFrame();
        owner.StopRoutine(me);
        // A running routine is not cut off in the middle of a step, so this line still runs and
        // the end comes at the following co_await.
        owner.Note("after stop");
        co_await engine::NextFrame();
        owner.Note("never");
    };
    self = runner.StartRoutine(routine(runner, self));
    // A second handle to the same routine, so the outcome is not read from the one passed to
    // StopRoutine.
    const RoutineHandle observer = self;
    app.RunFrames(3);
    EXPECT_EQ(runner.trace, (Trace{"after stop@1"}));
    EXPECT_TRUE(observer.IsDone());
}

TEST_F(RoutineFixture, AwaitingAHandleWaitsForAnIndependentRoutineThatOutlivesTheWaiter) {
    const RoutineHandle worker = runner.StartRoutine(WaitSeconds(runner, 0.3f));
    auto waiter = [](Runner& owner, RoutineHandle awaited) -> Routine {
        co_await awaited;
        owner.Note("waiter resumes");
    };
    runner.StartRoutine(waiter(runner, worker));
    app.RunFrames(5);
    // The worker was started on its own, yet the waiter resumes in the same frame the worker ends,
    // right after it.
    EXPECT_EQ(runner.trace, (Trace{"begin@0", "end@3", "waiter resumes@3"}));

    runner.trace.clear();
    const RoutineHandle second = runner.StartRoutine(WaitSeconds(runner, 0.3f));
    RoutineHandle stoppedWaiter = runner.StartRoutine(waiter(runner, second));
    app.RunFrames(1);
    // Stopping the waiter leaves the routine it awaits untouched: that one began in frame 5 and
    // still ends 0.3 s later, in frame 8.
    runner.StopRoutine(stoppedWaiter);
    EXPECT_TRUE(second.IsRunning());
    app.RunFrames(3);
    EXPECT_EQ(runner.trace, (Trace{"begin@5", "end@8"}));
}

TEST_F(RoutineFixture, AwaitingAFinishedHandleStillWaitsAFrame) {
    // A default-constructed handle refers to no routine and counts as finished when awaited.
    const RoutineHandle finished;
    auto waiter = [](Runner& owner, RoutineHandle awaited) -> Routine {
        co_await awaited;
        owner.Note("resumed");
    };
    runner.StartRoutine(waiter(runner, finished));
    EXPECT_TRUE(runner.trace.empty());
    app.RunFrames(1);
    EXPECT_EQ(runner.trace, (Trace{"resumed@1"}));
}

Routine Guarded(Runner& owner) {
    Sentinel sentinel{owner, "routine"};
    // Tests end the routine during this second. Reaching the next line would mean that it outlived
    // its owner or its stop.
    co_await engine::WaitForSeconds(1.0f);
    owner.Note("never");
}

TEST_F(RoutineFixture, DestroyingTheOwnerMidWaitEndsTheRoutineAtTheEndOfTheFrame) {
    const RoutineHandle handle = runner.StartRoutine(Guarded(runner));
    app.RunFrames(2);
    engine::GameObject::Destroy(runner.gameObject());
    // Destroy only marks the object, so the routine is still alive until the coming frame has run.
    EXPECT_TRUE(handle.IsRunning());
    app.RunFrames(1);
    // The handle can still be asked after its owner is gone.
    EXPECT_TRUE(handle.IsDone());
    // The runner is gone with its trace; what matters is that nothing ran and nothing leaked.
    app.RunFrames(20);
}

TEST_F(RoutineFixture, DisablingOrDeactivatingTheOwnerEndsItsRoutinesForGood) {
    const RoutineHandle first = runner.StartRoutine(Guarded(runner));
    runner.SetEnabled(false);
    EXPECT_TRUE(first.IsDone());
    // The frame is freed inside SetEnabled itself, before a single frame has run.
    EXPECT_EQ(runner.trace, (Trace{"routine freed@0"}));
    runner.SetEnabled(true);
    const RoutineHandle second = runner.StartRoutine(Guarded(runner));
    runner.gameObject().SetActive(false);
    EXPECT_TRUE(second.IsDone());
    runner.gameObject().SetActive(true);
    // 20 frames are 2 s, twice the wait, so a routine revived by enabling or activating again
    // would have noted "never".
    app.RunFrames(20);
    EXPECT_EQ(runner.trace, (Trace{"routine freed@0", "routine freed@0"}));
}

TEST_F(RoutineFixture, StartingOnAnInactiveComponentIsRefusedAndLogged) {
    engine::LogCapture log;
    runner.gameObject().SetActive(false);
    const RoutineHandle handle = runner.StartRoutine(Guarded(runner));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(log.Contains("StartRoutine refused"));
    // Not even "routine freed" appears, so the body never began: creating a Routine runs none of
    // it until it is started.
    EXPECT_TRUE(runner.trace.empty());
}

TEST_F(RoutineFixture, ARoutineThatThrowsIsLoggedAndEndsWhileOthersGoOn) {
    engine::LogCapture log;
    auto failing = [](Runner& owner) -> Routine {
        co_await engine::NextFrame();
        co_await Child(owner, 1);
        throw std::runtime_error("broken board");
    };
    auto failingChild = [](Runner& owner) -> Routine {
        Sentinel sentinel{owner, "outer"};
        // The exception thrown in the nested routine ends the outer one too, in the same frame, so
        // the outer Sentinel is freed in frame 1.
        co_await [](Runner&) -> Routine {
            co_await engine::NextFrame();
            throw std::runtime_error("broken child");
        }(owner);
        owner.Note("never");
    };
    const RoutineHandle a = runner.StartRoutine(failing(runner));
    const RoutineHandle b = runner.StartRoutine(failingChild(runner));
    runner.StartRoutine(WaitSeconds(runner, 0.5f));
    app.RunFrames(6);
    EXPECT_TRUE(a.IsDone());
    EXPECT_TRUE(b.IsDone());
    EXPECT_TRUE(log.Contains("broken board"));
    EXPECT_TRUE(log.Contains("broken child"));
    // The plain waiter still ends on time in frame 5, with its 0.5 s undisturbed by the two
    // failures.
    EXPECT_EQ(runner.trace, (Trace{"begin@0", "outer freed@1", "child done@2", "child freed@2", "end@5"}));
}

TEST_F(RoutineFixture, AWaitConditionThatThrowsEndsOnlyThatRoutine) {
    engine::LogCapture log;
    auto routine = [](Runner& owner) -> Routine {
        // Here the throw comes from the polled condition, not from the routine's own statements,
        // and must end in the same way: logged and done.
        co_await engine::WaitUntil([]() -> bool { throw std::runtime_error("bad condition"); });
        owner.Note("never");
    };
    const RoutineHandle handle = runner.StartRoutine(routine(runner));
    app.RunFrames(2);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(log.Contains("bad condition"));
    EXPECT_TRUE(runner.trace.empty());
}

class DelayThisTest : public ::testing::Test {
protected:
    // Members with initialisers are built before this body runs, so the object and its component
    // have already been through a frame when a test begins.
    DelayThisTest() : app(0.1) { app.RunFrames(1); }

    engine::TestApp app;
    engine::GameObject& object = engine::GameObject::Create("delayed");
    engine::Component& component = object.AddComponent<engine::Component>();
    int calls = 0;
};

TEST_F(DelayThisTest, CallsBackOnceTheScaledSecondsHavePassed) {
    component.DelayThis(1.0f, [&] { ++calls; });
    app.Advance(0.9);
    EXPECT_EQ(calls, 0);
    app.Advance(0.2);
    EXPECT_EQ(calls, 1);
    // Two more seconds show that the callback is not repeated.
    app.Advance(2.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayThisTest, PausedGameTimeHoldsTheCall) {
    component.DelayThis(0.5f, [&] { ++calls; });
    engine::Time::timeScale = 0.0f;
    // Four times the delay passes in real terms, but scaled time stands still, so the whole 0.5 s
    // is left once the scale returns to 1.
    app.Advance(2.0);
    EXPECT_EQ(calls, 0);
    engine::Time::timeScale = 1.0f;
    app.Advance(0.6);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayThisTest, ADisabledOrDestroyedComponentNeverCallsBack) {
    component.DelayThis(0.5f, [&] { ++calls; });
    component.SetEnabled(false);
    // Enabling again does not bring the pending call back; disabling has dropped it for good.
    component.SetEnabled(true);
    app.Advance(1.0);
    EXPECT_EQ(calls, 0);

    component.DelayThis(0.5f, [&] { ++calls; });
    engine::GameObject::Destroy(object);
    app.Advance(1.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayThisTest, NoCallbackIsFine) {
    // A null callback still starts a delay that runs its full time, so the handle can be used as a
    // plain timer.
    const RoutineHandle delay = component.DelayThis(0.2f, nullptr);
    EXPECT_TRUE(delay.IsRunning());
    app.Advance(0.5);
    EXPECT_FALSE(delay.IsRunning());
}

} // namespace
