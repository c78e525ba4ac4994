/*
 * Drives a TestApp frame by frame and checks what happens and in which order, mostly by comparing
 * one shared list of words. Components write their callbacks to that list and an app service
 * writes the frame stages, so a single comparison shows how both interleave. Further tests follow
 * calls posted to the main thread, jobs on an owned thread and the virtual clock. Time, posts and
 * objects are reached through static functions and fields, so each test that needs them builds its
 * own TestApp first and runs frames to let deferred work happen.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#include "engine/core/AppService.h"
#include "engine/core/Component.h"
#include "engine/core/FrameEndCall.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/MainThread.h"
#include "engine/core/OwnedThread.h"
#include "engine/core/Routine.h"
#include "engine/core/TestApp.h"
#include "engine/core/Time.h"

namespace {

using engine::GameObject;
using Trace = std::vector<std::string>;

// Writes each callback it gets as "name:event", so several handlers can share one trace and still
// be told apart.
class Handler : public engine::Component {
public:
    Handler(std::shared_ptr<Trace> trace, std::string name) : trace(std::move(trace)), name(std::move(name)) {}
    bool throwOnPause = false;

protected:
    void Update() override { trace->push_back(name + ":Update"); }
    void OnApplicationPause(bool paused) override {
        trace->push_back(name + (paused ? ":pause" : ":resume"));
        // The throw comes after the note, so the trace shows that the handler was reached even
        // when it fails. It happens on resume as well as on pause.
        if (throwOnPause) {
            throw std::runtime_error("pause failed");
        }
    }
    void OnApplicationFocus(bool focused) override { trace->push_back(name + (focused ? ":focus" : ":blur")); }
    void OnApplicationQuit() override { trace->push_back(name + ":quit"); }
    void OnDestroy() override { trace->push_back(name + ":OnDestroy"); }

private:
    std::shared_ptr<Trace> trace;
    std::string name;
};

// Stands in for the layers that plug into the frame: records each stage it is called for.
class StageRecorder : public engine::AppService {
public:
    explicit StageRecorder(std::shared_ptr<Trace> trace) : trace(std::move(trace)) {}
    void PollEvents() override { trace->push_back("poll"); }
    void Animate() override { trace->push_back("animate"); }
    void Layout() override { trace->push_back("layout"); }
    void Render() override { trace->push_back("render"); }
    void EndFrame() override { trace->push_back("end frame"); }
    void AfterPause(bool paused) override { trace->push_back(paused ? "save after pause" : "save after resume"); }
    void AfterQuit() override { trace->push_back("save after quit"); }

private:
    std::shared_ptr<Trace> trace;
};

// Gives each test an app with the recorder already plugged in, so service stages appear in the
// trace beside the component calls.
struct AppFixture : ::testing::Test {
    engine::TestApp app;
    // Members are destroyed in reverse order, so this pointer goes before the app. Components that
    // are still alive then hold their own share of the trace and can write OnDestroy to it.
    std::shared_ptr<Trace> trace = std::make_shared<Trace>();
    StageRecorder recorder{trace};

    void SetUp() override { app.AddService(recorder); }
    // The recorder is destroyed before the app, so it has to be unplugged here; otherwise the
    // app's own teardown could call a service that no longer exists.
    void TearDown() override { app.RemoveService(recorder); }
};

// Notes the frame stages a component sees: Update, a routine step, LateUpdate, the end of frame
// and its own destruction.
class StageProbe : public engine::Component {
public:
    explicit StageProbe(std::shared_ptr<Trace> trace) : trace(std::move(trace)) {}

protected:
    void Start() override { StartRoutine(Steps()); }
    void Update() override { trace->push_back("Update"); }
    void LateUpdate() override { trace->push_back("LateUpdate"); }
    void OnDestroy() override { trace->push_back("OnDestroy"); }

private:
    // Starts in the first frame, stops at once at NextFrame and goes on in the second. Its last
    // step destroys the object that runs it, which works because destruction is put off until the
    // frame is over.
    engine::Routine Steps() {
        co_await engine::NextFrame();
        trace->push_back("routine");
        co_await engine::EndOfFrame();
        trace->push_back("end of frame");
        Destroy(gameObject());
    }
    std::shared_ptr<Trace> trace;
};

// The first frame uses up Start and the opening part of the routine, and its trace is thrown away.
// The two frames that follow then show one pass with the routine's step after Update, and one that
// ends with the end-of-frame step and the destruction it asked for.
TEST_F(AppFixture, AFrameRunsItsStagesInOrder) {
    GameObject::Create("object").AddComponent<StageProbe>(trace);
    app.RunFrames(1);
    trace->clear();
    // Nothing runs at the moment of posting: the call waits for the next frame, where it comes
    // after the events are polled and before Update.
    engine::MainThread::Post([this] { trace->push_back("posted"); });
    app.RunFrames(2);
    EXPECT_EQ(*trace, (Trace{"poll", "posted", "Update", "routine", "animate", "LateUpdate", "layout", "render",
                             "end frame", "poll", "Update", "animate", "LateUpdate", "layout", "render",
                             "end of frame", "end frame", "OnDestroy"}));
}

// A frame-end call comes after the end-of-frame routines of its frame and stops with its owner.
TEST_F(AppFixture, AFrameEndCallRunsAfterTheEndOfFrameRoutinesWhileItLives) {
    GameObject::Create("object").AddComponent<StageProbe>(trace);
    // Held by pointer so that the test can end its life between two frames while the app keeps
    // running.
    auto call = std::make_unique<engine::FrameEndCall>([this] { trace->push_back("frame end call"); });
    app.RunFrames(3);
    call.reset();
    // A fourth frame without the owner. The count below stays at 3, one for each frame the call
    // lived through.
    app.RunFrames(1);
    const auto endOfFrame = std::find(trace->begin(), trace->end(), "end of frame");
    ASSERT_NE(endOfFrame, trace->end());
    EXPECT_EQ(*std::next(endOfFrame), "end frame");
    EXPECT_EQ(*std::next(endOfFrame, 2), "frame end call");
    EXPECT_EQ(std::count(trace->begin(), trace->end(), "frame end call"), 3);
}

// The object called "later" is created first and its handler is added first, so it is also called
// first; the names play no part. The handler on the inactive object hears nothing, although it was
// awake before its object was switched off.
TEST_F(AppFixture, PauseCallsHandlersInCreationOrderThenSavesEvenWhenOneThrows) {
    engine::LogCapture log;
    GameObject& later = GameObject::Create("later");
    GameObject& earlier = GameObject::Create("earlier");
    later.AddComponent<Handler>(trace, "first");
    earlier.AddComponent<Handler>(trace, "second").throwOnPause = true;
    GameObject& inactive = GameObject::Create("inactive");
    inactive.AddComponent<Handler>(trace, "inactive");
    inactive.SetActive(false);

    app.Pause(true);
    // Pausing an app that is already paused changes nothing, so the expected trace holds one round
    // of pause calls and one save.
    app.Pause(true);
    app.Pause(false);
    EXPECT_EQ(*trace, (Trace{"first:pause", "second:pause", "save after pause", "first:resume", "second:resume",
                             "save after resume"}));
    EXPECT_TRUE(log.Contains("pause failed"));
}

// Quit handlers run while the components still exist, and the save comes after they are destroyed.
// Three calls in a row ask for the end, yet each entry appears once. There is no "poll" or
// "h:Update" in the trace either, so Run starts no frame once Quit was called.
TEST_F(AppFixture, QuitCallsQuitHandlersThenTearsDownThenSavesOnce) {
    GameObject& object = GameObject::Create("object");
    object.AddComponent<Handler>(trace, "h");
    app.RunFrames(1);
    trace->clear();
    app.Quit();
    app.Run();
    app.Shutdown();
    EXPECT_EQ(*trace, (Trace{"h:quit", "h:OnDestroy", "save after quit"}));
}

// Reaching the frame limit also ends the app: the last entry is the save after quitting, without a
// call to Quit or Shutdown from the test.
TEST_F(AppFixture, RunStopsAfterTheGivenNumberOfFrames) {
    app.Run(5);
    EXPECT_EQ(engine::Time::frameCount, 5);
    EXPECT_EQ(std::count(trace->begin(), trace->end(), "render"), 5);
    EXPECT_EQ(trace->back(), "save after quit");
}

// No frame is run, so both focus calls reach the component directly from Focus and not through the
// frame loop.
TEST_F(AppFixture, FocusReachesEveryActiveComponent) {
    GameObject::Create("object").AddComponent<Handler>(trace, "h");
    app.Focus(false);
    app.Focus(true);
    EXPECT_EQ(*trace, (Trace{"h:blur", "h:focus"}));
}

// A post can carry the token of the component it works for. The call is dropped if that component
// has died by the time the queue is emptied, so a worker may post without knowing whether its
// owner still lives.
TEST(MainThreadPosts, AreDroppedOnceTheirOwnerIsGone) {
    engine::TestApp app;
    auto trace = std::make_shared<Trace>();
    GameObject& kept = GameObject::Create("kept");
    GameObject& doomed = GameObject::Create("doomed");
    Handler& keptHandler = kept.AddComponent<Handler>(trace, "kept");
    const engine::LifetimeToken keptToken = keptHandler.Token();
    const engine::LifetimeToken doomedToken = doomed.AddComponent<Handler>(trace, "doomed").Token();
    GameObject::Destroy(doomed);
    // Destroy only marks the object; this frame carries the destruction out, so the token is dead
    // before the worker uses it.
    app.RunFrames(1);

    int keptCalls = 0;
    int doomedCalls = 0;
    std::thread worker([&] {
        engine::MainThread::Post(keptToken, [&] { ++keptCalls; });
        engine::MainThread::Post(doomedToken, [&] { ++doomedCalls; });
    });
    // After the join both posts are queued but neither has run, as the zero below shows. The
    // counters can be plain ints because only the main thread touches them, inside RunFrames.
    worker.join();
    EXPECT_EQ(keptCalls, 0);
    app.RunFrames(1);
    EXPECT_EQ(keptCalls, 1);
    EXPECT_EQ(doomedCalls, 0);
}

// Post is static and so is not tied to one app object. A queue that outlived the first app would
// run this call in the second app's first frame and raise the count to 1.
TEST(MainThreadPosts, AreDiscardedWhenTheAppEnds) {
    int calls = 0;
    {
        engine::TestApp app;
        engine::MainThread::Post([&] { ++calls; });
    }
    engine::TestApp next;
    next.RunFrames(1);
    EXPECT_EQ(calls, 0);
}

// An exception that leaves a std::thread function ends the process, so the owned thread has to
// catch it, log it with the job's name and remember the failure. Starting another job on the same
// object clears that failure.
TEST(OwnedThreadJobs, ThatThrowAreLoggedAndTheProcessGoesOn) {
    engine::LogCapture log;
    engine::OwnedThread thread;
    thread.Start("dictionary", [] { throw std::runtime_error("word list unreadable"); });
    thread.Join();
    EXPECT_TRUE(thread.Finished());
    EXPECT_TRUE(thread.Failed());
    EXPECT_TRUE(log.Contains("job 'dictionary' threw: word list unreadable"));

    // Declared after the thread and so destroyed before it. The Join below must come first, or the
    // job could count on a variable that is gone.
    std::atomic<int> runs = 0;
    thread.Start("dictionary", [&] { ++runs; });
    thread.Join();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(thread.Failed());
}

// The job loops until it is asked to stop, so leaving the inner scope can only finish if the
// owner's destructor makes that request. It must also wait for the job, or the flag could still be
// false when it is checked.
TEST(OwnedThreadJobs, AreAskedToStopAndJoinedWhenTheOwnerGoes) {
    std::atomic<bool> stopped = false;
    {
        engine::OwnedThread thread;
        thread.Start("worker", [&](std::stop_token stop) {
            while (!stop.stop_requested()) {
                std::this_thread::yield();
            }
            stopped = true;
        });
    }
    EXPECT_TRUE(stopped);
}

// The cap comes before the scale. The frame of 2 seconds is cut to 1/3, and half of that gives
// 1/6; scaling first would give 1 second, and the cap would then leave 1/3. The unscaled values
// keep the full 2 seconds.
TEST(FrameTime, DeltaIsCappedAndScaledWhileUnscaledTimeIsNot) {
    engine::TestApp app(2.0);
    engine::Time::timeScale = 0.5f;
    app.RunFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime, 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime, 2.0f);
    EXPECT_DOUBLE_EQ(engine::Time::unscaledTime, 2.0);
    EXPECT_NEAR(engine::Time::time, 1.0 / 6.0, 1e-6);
    EXPECT_EQ(engine::Time::frameCount, 1);
}

// Advance shortens its last frame to land on the exact time: 0.25 seconds in steps of 0.1 are
// frames of 0.1, 0.1 and 0.05. RunUntil then needs two more frames to reach number 5, and the
// condition that never holds uses up its 0.5 seconds in five frames, which makes 10.
TEST(FrameTime, AdvanceAndRunUntilMoveTheVirtualClockExactly) {
    engine::TestApp app(0.1);
    app.Advance(0.25);
    EXPECT_EQ(engine::Time::frameCount, 3);
    EXPECT_NEAR(engine::Time::unscaledTime, 0.25, 1e-9);
    EXPECT_TRUE(app.RunUntil([] { return engine::Time::frameCount == 5; }, 1.0));
    EXPECT_FALSE(app.RunUntil([] { return false; }, 0.5));
    EXPECT_EQ(engine::Time::frameCount, 10);
}

TEST(FrameTime, RunUntilCanGiveAnotherThreadRealTimeBetweenFrames) {
    engine::TestApp app(0.1);
    // Declared before the worker so that it is destroyed after it: the worker joins its job first,
    // and the job writes to this flag. The limit of 6000 virtual seconds is 60000 frames of 0.1,
    // and at 1 millisecond each they take the minute named below.
    std::atomic<bool> done = false;
    engine::OwnedThread worker;
    worker.Start("worker", [&done] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        done = true;
    });
    // Frames take no real time at all unless each lets some pass; the limit, at least a minute of
    // real time, only ends a test that has already failed.
    EXPECT_TRUE(app.RunUntil([&done] { return done.load(); }, 6000.0, std::chrono::milliseconds(1)));
}

} // namespace
