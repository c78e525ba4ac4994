/*
 * Drives a job from Begin through repeated DoWork calls until the stop flag is set, then marks it
 * stopped and notifies the handler. The flag is checked only between steps, so a long DoWork
 * delays the end.
 */
#include "game/core/Worker.h"
#include <exception>
#include <string>
#include "engine/core/Log.h"

namespace PTQ {

namespace {
template <typename Step>
void Guarded(const char* what, Step step) {
    // An exception leaving a thread's entry function would terminate the whole program.
    try {
        step();
    } catch (const std::exception& error) {
        engine::Log::Exception(std::string("[Worker] ") + what + " threw: " + error.what());
    } catch (...) {
        engine::Log::Exception(std::string("[Worker] ") + what + " threw a non-standard exception");
    }
}
} // namespace

void Worker::Run() {
    Guarded("the job", [this] {
        Begin();
        while (!Stopping()) {
            DoWork();
        }
    });
    // Guarded separately so that a job that threw is still marked stopped.
    Guarded("the end of the job", [this] { SetStopped(); });
}

void Worker::Stop() {
    const std::lock_guard lock(stopLock);
    stopping = true;
}

bool Worker::Stopping() const {
    const std::lock_guard lock(stopLock);
    return stopping;
}

bool Worker::Stopped() const {
    const std::lock_guard lock(stopLock);
    return stopped;
}

float Worker::Progress() const {
    const std::lock_guard lock(progressLock);
    return progress;
}

void Worker::SetProgress(float value) {
    const std::lock_guard lock(progressLock);
    progress = value;
}

void Worker::SetStopped() {
    {
        const std::lock_guard lock(stopLock);
        stopped = true;
    }
    // Called with the lock released, since a handler asking Stopped() would otherwise deadlock on
    // the same mutex.
    if (OnStopped) {
        OnStopped();
    }
}

} // namespace PTQ
