#pragma once
#include <functional>
#include "engine/core/LifetimeToken.h"

namespace engine {

// The queue through which worker threads and platform replies reach the main thread.
// Drained once a frame by the app; a call whose owner has gone is dropped.
class MainThread {
public:
    static void Post(std::function<void()> call);
    static void Post(LifetimeToken owner, std::function<void()> call);

    // Runs every call queued before this drain began; calls posted while draining wait for the next.
    static void Drain();
    // Drops every queued call unrun (the app that would have run them has ended).
    static void Discard();
    static bool IsMainThread();
    // The thread that calls this becomes the main thread (the app does, at start).
    static void BindToCurrentThread();
};

} // namespace engine
