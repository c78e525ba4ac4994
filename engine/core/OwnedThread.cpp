/*
 * Runs one job at a time on a jthread and turns what the job throws into a log entry and a flag,
 * because an exception that leaves a thread function ends the process.
 */
#include "engine/core/OwnedThread.h"
#include <exception>
#include "engine/core/Log.h"

namespace engine {

OwnedThread::~OwnedThread() {
    Join();
}

void OwnedThread::Start(std::string threadName, std::function<void(std::stop_token)> job) {
    Join();
    name = std::move(threadName);
    finished->store(false);
    failed->store(false);
    // The flags are captured as shared pointers and the name as a copy, so the running job does
    // not read this object's members.
    thread = std::jthread([job = std::move(job), label = name, finished = finished,
                           failed = failed](std::stop_token stop) {
        try {
            job(stop);
        } catch (const std::exception& error) {
            failed->store(true);
            Log::Exception("[Thread] job '" + label + "' threw: " + error.what());
        } catch (...) {
            failed->store(true);
            Log::Exception("[Thread] job '" + label + "' threw a non-standard exception");
        }
        // Stored last, so once Finished() is true, Failed() already holds the outcome.
        finished->store(true);
    });
}

void OwnedThread::Start(std::string threadName, std::function<void()> job) {
    Start(std::move(threadName), [job = std::move(job)](std::stop_token) { job(); });
}

void OwnedThread::RequestStop() {
    thread.request_stop();
}

void OwnedThread::Join() {
    if (!thread.joinable()) {
        return;
    }
    thread.request_stop();
    thread.join();
}

} // namespace engine
