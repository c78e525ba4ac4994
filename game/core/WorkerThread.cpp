/*
 * Hands a shared job to an owned thread and joins that thread when the job has ended, is replaced
 * or loses its owner.
 */
#include "game/core/WorkerThread.h"

namespace PTQ {

WorkerThread::~WorkerThread() {
    StopAndJoin();
}

void WorkerThread::Start(std::shared_ptr<Worker> next, std::string name) {
    StopAndJoin();
    job = std::move(next);
    thread.Start(std::move(name), [job = job] { job->Run(); });
}

bool WorkerThread::PollStopped() {
    if (!job || !job->Stopped()) {
        return false;
    }
    thread.Join();
    return true;
}

void WorkerThread::StopAndJoin() {
    if (job) {
        // Without this request the join below could wait forever on the job's loop.
        job->Stop();
    }
    thread.Join();
}

} // namespace PTQ
