#include "platform/backend/ReplyScheduler.h"
#include "engine/core/App.h"
#include "engine/core/MainThread.h"

namespace platform {

void ReplyScheduler::Schedule(double latencySeconds, engine::LifetimeToken owner, std::function<void()> reply) {
    if (latencySeconds <= 0.0 || !engine::App::HasCurrent()) {
        // Under the scheduler's own life too, so a reply of a stand-in that has gone never runs.
        engine::MainThread::Post(lifetime.Token(), [owner = std::move(owner), reply = std::move(reply)] {
            if (owner.Alive()) {
                reply();
            }
        });
        return;
    }
    PostWhenDue(engine::App::Current().GetClock().Now() + latencySeconds, std::move(owner), std::move(reply));
}

void ReplyScheduler::Schedule(double latencySeconds, std::function<void()> reply) {
    Schedule(latencySeconds, lifetime.Token(), std::move(reply));
}

void ReplyScheduler::PostWhenDue(double due, engine::LifetimeToken owner, std::function<void()> reply) {
    // A call posted while the queue drains runs in the next frame's drain.
    engine::MainThread::Post(lifetime.Token(), [this, due, owner = std::move(owner), reply = std::move(reply)]() mutable {
        if (engine::App::HasCurrent() && engine::App::Current().GetClock().Now() < due) {
            PostWhenDue(due, std::move(owner), std::move(reply));
            return;
        }
        if (owner.Alive()) {
            reply();
        }
    });
}

} // namespace platform
