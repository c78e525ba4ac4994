/*
 * Holds the deadline and the cancel flag of one transfer for the thread that runs it and the
 * thread that stops it. The deadline is fixed at construction, so the time before the worker
 * starts counts against it. Only the flag and the wake-up call change later, and the mutex guards
 * both.
 */
#include "engine/net/WebTransfer.h"
#include <algorithm>

namespace engine {

WebTransfer::WebTransfer(std::string url, std::chrono::milliseconds timeout)
    : url(std::move(url)), timeout(timeout), deadline(Clock::now() + timeout) {}

std::chrono::milliseconds WebTransfer::Remaining() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return std::max(left, std::chrono::milliseconds(0));
}

bool WebTransfer::Cancelled() const {
    std::lock_guard lock(mutex);
    return cancelled;
}

bool WebTransfer::PastDeadline() const {
    return Clock::now() >= deadline;
}

bool WebTransfer::WaitForStop(std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex);
    // The predicate covers spurious wake-ups and a cancel made before the wait began. With 5000 ms
    // left and a limit of 100 ms, the wait ends after 100 ms and the answer is false.
    stopped.wait_until(lock, std::min(deadline, Clock::now() + limit), [this] { return cancelled; });
    return cancelled || PastDeadline();
}

void WebTransfer::Cancel() {
    std::lock_guard lock(mutex);
    cancelled = true;
    stopped.notify_all();
    if (wakeUp) {
        // Runs with the mutex held, so the call must not use Cancelled, ShouldStop or SetWakeUp,
        // which lock it again. In return, once SetWakeUp({}) is back, the old call is no longer
        // running.
        wakeUp();
    }
}

void WebTransfer::SetWakeUp(std::function<void()> call) {
    std::lock_guard lock(mutex);
    wakeUp = std::move(call);
}

} // namespace engine
