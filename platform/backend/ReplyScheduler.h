#pragma once
#include <functional>
#include "engine/core/Lifetime.h"
#include "engine/core/LifetimeToken.h"

namespace platform {

// Hands a stand-in service's replies to the main thread once the latency has passed on the
// app's clock, as a real service answering from its own threads would; a test on a virtual
// clock sees them after that much virtual time. A latency of zero, or no app running, posts at
// once. Main thread only; replies still waiting when the scheduler or the app goes are dropped.
class ReplyScheduler {
public:
    void Schedule(double latencySeconds, engine::LifetimeToken owner, std::function<void()> reply);
    // A reply the service runs for itself, whoever asked: it changes the service's state.
    void Schedule(double latencySeconds, std::function<void()> reply);

private:
    // Looks at the clock once a frame, in the main-thread queue, until the reply is due.
    void PostWhenDue(double due, engine::LifetimeToken owner, std::function<void()> reply);

    engine::Lifetime lifetime;
};

} // namespace platform
