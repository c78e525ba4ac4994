/*
 * Runs small jobs on a real WorkerThread and checks how they end: by themselves, by an exception,
 * by the owner's destruction, or with a throwing stop handler. The test thread starts a job and
 * polls until it is seen stopped, while the job counts its passes and stop calls in atomics that
 * both threads can read. Jobs are held by shared_ptr, so a test can still inspect them after the
 * thread has gone.
 */
#include "game/core/WorkerThread.h"
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"

namespace PTQ {
namespace {

// Counts its passes; stops itself after `passes`, or throws on a chosen step.
class CountingJob : public Worker {
public:
    enum class Failure { None, InBegin, InWork };
    explicit CountingJob(int passes, Failure failure = Failure::None) : passes(passes), failure(failure) {}

    // Atomic because the worker thread counts while the test thread reads.
    std::atomic<int> work{0};
    std::atomic<int> stoppedCalls{0};

private:
    void Begin() override {
        if (failure == Failure::InBegin) {
            throw std::runtime_error("no word list");
        }
    }
    // A failing job throws before the count goes up, so its work stays 0. With passes = 0 it never
    // stops itself and sleeps briefly on each pass instead of spinning.
    void DoWork() override {
        if (failure == Failure::InWork) {
            throw std::runtime_error("bad line");
        }
        // The max keeps the endless job, with passes = 0, from dividing by zero. For passes = 1
        // the first pass reports 1 / 1 = 1.
        SetProgress(static_cast<float>(++work) / static_cast<float>(std::max(passes, 1)));
        if (passes > 0 && work == passes) {
            Stop();
        }
        if (passes == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void SetStopped() override {
        ++stoppedCalls;
        // The base class must still get the call, since this override only adds the count.
        Worker::SetStopped();
    }

    int passes;
    Failure failure;
};

// Must be called repeatedly from the owning thread, because PollStopped is also where a finished
// thread gets joined.
bool PollUntilStopped(WorkerThread& thread) {
    // Generous: the limit only ends a test that has already failed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!thread.PollStopped()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(WorkerThreadTest, AJobThatStopsItselfOnItsFirstPassWorksOnceAndIsJoined) {
    auto job = std::make_shared<CountingJob>(1);
    std::atomic<int> onStopped{0};
    job->OnStopped = [&] { ++onStopped; };
    WorkerThread thread;
    thread.Start(job, "words");
    ASSERT_TRUE(PollUntilStopped(thread));
    EXPECT_FALSE(thread.Running()) << "joined once seen stopped";
    EXPECT_EQ(job->work, 1);
    EXPECT_EQ(job->stoppedCalls, 1);
    EXPECT_EQ(onStopped, 1);
    EXPECT_FLOAT_EQ(job->Progress(), 1.0f);
}

TEST(WorkerThreadTest, ThrowingJobsAreCaughtLoggedAndStillEndStopped) {
    for (const auto failure : {CountingJob::Failure::InBegin, CountingJob::Failure::InWork}) {
        engine::LogCapture log;
        auto job = std::make_shared<CountingJob>(3, failure);
        WorkerThread thread;
        thread.Start(job, "words");
        ASSERT_TRUE(PollUntilStopped(thread));
        EXPECT_TRUE(job->Stopped());
        EXPECT_EQ(job->stoppedCalls, 1);
        EXPECT_TRUE(log.Contains("[Worker] the job threw: "));
        EXPECT_EQ(job->work, 0);
    }
}

TEST(WorkerThreadTest, ATimedOutOwnerStopsTheJobAndJoinsItOnDestruction) {
    auto job = std::make_shared<CountingJob>(0);
    {
        WorkerThread thread;
        thread.Start(job, "endless");
        // Waits for a first pass, so that the destructor below meets a job that is really running.
        while (job->work == 0) {
            std::this_thread::yield();
        }
    }
    EXPECT_TRUE(job->Stopping());
    EXPECT_TRUE(job->Stopped()) << "joined, so the job had ended";
    EXPECT_EQ(job.use_count(), 1) << "the thread let go of the job";
}

TEST(WorkerThreadTest, AThrowingStopHandlerDoesNotTakeTheProcessDown) {
    engine::LogCapture log;
    auto job = std::make_shared<CountingJob>(1);
    // The job itself succeeds here; only its handler throws, and that has its own log message.
    job->OnStopped = [] { throw std::logic_error("handler"); };
    WorkerThread thread;
    thread.Start(job, "words");
    ASSERT_TRUE(PollUntilStopped(thread));
    EXPECT_TRUE(log.Contains("[Worker] the end of the job threw: handler"));
}

} // namespace
} // namespace PTQ
