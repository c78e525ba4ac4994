#pragma once
#include <functional>
#include <mutex>

namespace PTQ {

// A job run on its own thread until it is stopped: Begin once, then DoWork again and again
// until Stop. The stop flags share one lock and the progress has its own, so publishing
// progress never waits for a stop check. Run it through a WorkerThread, which owns and joins
// the thread. Inputs are set before the thread starts; outputs are read once Stopped is true.
class Worker {
public:
    virtual ~Worker() = default;

    // The thread's entry. Whatever Begin or DoWork throws is caught and logged, and the job
    // always ends in SetStopped.
    void Run();
    // Asks the job to end after the current DoWork; the job calls it itself when done.
    void Stop();
    bool Stopping() const;
    bool Stopped() const;
    float Progress() const;
    void SetProgress(float value);

    // Called once when the job ends, on the worker thread and outside the lock: a handler that
    // touches scene objects must go through engine::MainThread::Post.
    std::function<void()> OnStopped;

protected:
    virtual void DoWork() = 0;
    virtual void Begin() = 0;
    virtual void SetStopped();

private:
    mutable std::mutex stopLock;
    mutable std::mutex progressLock;
    bool stopping = false;
    bool stopped = false;
    float progress = 0.0f;
};

} // namespace PTQ
