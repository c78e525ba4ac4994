#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>

namespace engine {

// A worker thread that belongs to one owner and is joined when the owner lets go of it (or on
// Join). A job that throws is caught and logged with the thread's name; the process goes on.
// Jobs that take a std::stop_token should return soon after stop is requested.
class OwnedThread {
public:
    OwnedThread() = default;
    ~OwnedThread();
    OwnedThread(const OwnedThread&) = delete;
    OwnedThread& operator=(const OwnedThread&) = delete;

    // Joins any earlier job first.
    void Start(std::string name, std::function<void(std::stop_token)> job);
    void Start(std::string name, std::function<void()> job);

    void RequestStop();
    // Asks the job to stop and waits for it.
    void Join();

    bool Started() const { return thread.joinable(); }
    // True once the job has returned or thrown.
    bool Finished() const { return finished->load(); }
    // True when the last job ended by throwing.
    bool Failed() const { return failed->load(); }
    const std::string& Name() const { return name; }

private:
    std::string name;
    std::shared_ptr<std::atomic<bool>> finished = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> failed = std::make_shared<std::atomic<bool>>(false);
    std::jthread thread;
};

} // namespace engine
