#pragma once
#include <memory>
#include <string>
#include "engine/core/OwnedThread.h"
#include "game/core/Worker.h"

namespace PTQ {

// Owns the thread a Worker runs on. The owner polls once a frame; the thread is joined as soon
// as the job is seen stopped, or on destruction after a stop request. The job is shared with
// the thread, so it outlives it. A WorkerThread runs one job at a time.
class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Stops and joins any earlier job first.
    void Start(std::shared_ptr<Worker> job, std::string name);
    // True once the job has stopped; its thread is joined by then and its outputs can be read.
    bool PollStopped();
    // Asks the job to stop and waits for its thread.
    void StopAndJoin();

    Worker* Job() const { return job.get(); }
    bool Running() const { return thread.Started(); }

private:
    std::shared_ptr<Worker> job;
    engine::OwnedThread thread;
};

} // namespace PTQ
