#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>
#include "engine/core/LifetimeToken.h"
#include "engine/core/OwnedThread.h"

namespace platform {

// Hands a stand-in service's replies to the main thread after a latency, as a real service
// answering from its own threads would. A latency of zero posts at once. The waiting thread is
// owned and joined; replies still waiting when the scheduler goes are dropped.
class ReplyScheduler {
public:
    ReplyScheduler() = default;
    ~ReplyScheduler();
    ReplyScheduler(const ReplyScheduler&) = delete;
    ReplyScheduler& operator=(const ReplyScheduler&) = delete;

    void Schedule(double latencySeconds, engine::LifetimeToken owner, std::function<void()> reply);

private:
    struct Pending {
        std::chrono::steady_clock::time_point due;
        engine::LifetimeToken owner;
        std::function<void()> reply;
    };

    void Run(std::stop_token stop);

    std::mutex mutex;
    std::condition_variable_any wake;
    std::vector<Pending> pending;
    engine::OwnedThread thread;
};

} // namespace platform
