/*
 * Queues calls from any thread under a mutex and runs them in posting order on the thread that
 * drains. The same state remembers which thread counts as main: the first to touch it, until
 * BindToCurrentThread names another.
 */
#include "engine/core/MainThread.h"
#include <mutex>
#include <thread>
#include <vector>
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Queued {
    // Tells a call posted without an owner from one whose owner is gone: an empty token is not
    // Alive either.
    bool owned;
    LifetimeToken owner;
    std::function<void()> call;
};

struct QueueState {
    std::mutex mutex;
    std::vector<Queued> calls;
    std::thread::id mainThread = std::this_thread::get_id();
};

QueueState& State() {
    static QueueState state;
    return state;
}

void Enqueue(Queued queued) {
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    state.calls.push_back(std::move(queued));
}

} // namespace

void MainThread::Post(std::function<void()> call) {
    Enqueue({false, {}, std::move(call)});
}

void MainThread::Post(LifetimeToken owner, std::function<void()> call) {
    Enqueue({true, std::move(owner), std::move(call)});
}

void MainThread::Drain() {
    std::vector<Queued> calls;
    {
        QueueState& state = State();
        std::lock_guard lock(state.mutex);
        // Taking the whole list and releasing the lock before running it lets a call Post again
        // without deadlocking.
        calls.swap(state.calls);
    }
    for (Queued& queued : calls) {
        // Checked right before each call, since an earlier one in this drain may have ended the
        // owner.
        if (queued.owned && !queued.owner.Alive()) {
            continue;
        }
        try {
            queued.call();
        } catch (const std::exception& error) {
            Log::Exception(std::string("[MainThread] posted call threw: ") + error.what());
        }
    }
}

void MainThread::Discard() {
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    state.calls.clear();
}

bool MainThread::IsMainThread() {
    return std::this_thread::get_id() == State().mainThread;
}

void MainThread::BindToCurrentThread() {
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    state.mainThread = std::this_thread::get_id();
}

} // namespace engine
