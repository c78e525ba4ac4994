#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

namespace engine {

// One GET as a transport sees it: the address, the deadline and the stop request. A
// transport returns soon after ShouldStop() turns true; thread-safe.
class WebTransfer {
public:
    using Clock = std::chrono::steady_clock;

    WebTransfer(std::string url, std::chrono::milliseconds timeout);

    const std::string& Url() const { return url; }
    std::chrono::milliseconds Timeout() const { return timeout; }
    // Time left before the deadline, never negative.
    std::chrono::milliseconds Remaining() const;

    bool Cancelled() const;
    bool PastDeadline() const;
    bool ShouldStop() const { return Cancelled() || PastDeadline(); }
    // Blocks until the transfer should stop or `limit` has passed; true when it should stop.
    bool WaitForStop(std::chrono::milliseconds limit) const;

    void Cancel();
    // Called by Cancel, so a transport blocked in its own wait can wake; cleared with {}.
    void SetWakeUp(std::function<void()> wakeUp);

private:
    const std::string url;
    const std::chrono::milliseconds timeout;
    const Clock::time_point deadline;
    mutable std::mutex mutex;
    mutable std::condition_variable stopped;
    bool cancelled = false;
    std::function<void()> wakeUp;
};

} // namespace engine
