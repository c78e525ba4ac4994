#include "platform/backend/ReplyScheduler.h"
#include <algorithm>
#include "engine/core/MainThread.h"

namespace platform {

ReplyScheduler::~ReplyScheduler() {
    thread.Join();
}

void ReplyScheduler::Schedule(double latencySeconds, engine::LifetimeToken owner, std::function<void()> reply) {
    if (latencySeconds <= 0.0) {
        engine::MainThread::Post(std::move(owner), std::move(reply));
        return;
    }
    const auto due = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(latencySeconds));
    {
        const std::lock_guard lock(mutex);
        pending.push_back({due, std::move(owner), std::move(reply)});
    }
    if (!thread.Started()) {
        thread.Start("ReplyScheduler", [this](std::stop_token stop) { Run(stop); });
    }
    wake.notify_all();
}

void ReplyScheduler::Run(std::stop_token stop) {
    std::unique_lock lock(mutex);
    while (!stop.stop_requested()) {
        if (pending.empty()) {
            wake.wait(lock, stop, [this] { return !pending.empty(); });
            continue;
        }
        const auto next = std::min_element(pending.begin(), pending.end(),
                                           [](const Pending& a, const Pending& b) { return a.due < b.due; });
        if (next->due > std::chrono::steady_clock::now()) {
            const auto due = next->due;
            // Woken early only by a reply that is due sooner.
            wake.wait_until(lock, stop, due, [this, due] {
                return std::any_of(pending.begin(), pending.end(), [due](const Pending& other) { return other.due < due; });
            });
            continue;
        }
        Pending ready = std::move(*next);
        pending.erase(next);
        engine::MainThread::Post(std::move(ready.owner), std::move(ready.reply));
    }
}

} // namespace platform
