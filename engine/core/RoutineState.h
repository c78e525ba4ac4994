#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "engine/core/LifetimeToken.h"
#include "engine/core/RoutinePromise.h"

namespace engine {

class Component;

// The scheduler's record of one started routine and the nested routines it is awaiting.
// Internal to the engine: game code holds a RoutineHandle.
struct RoutineState {
    enum class Wait { None, NextFrame, Seconds, SecondsRealtime, Until, While, EndOfFrame, Routine };

    Component* owner = nullptr;
    LifetimeToken ownerToken;
    // Outermost routine first; the last one is the one suspended in a wait.
    std::vector<std::coroutine_handle<RoutinePromise>> stack;

    Wait wait = Wait::None;
    double until = 0.0;
    std::function<bool()> condition;
    std::weak_ptr<RoutineState> awaited;
    // The frame in which the wait began; no wait ends before the next frame.
    std::int64_t waitFrame = 0;
    // The frame whose end-of-frame step ends an EndOfFrame wait: the next one.
    std::int64_t endOfFrame = 0;

    bool running = false;
    bool stopRequested = false;
    bool failed = false;
    bool done = false;

    // Sets the wait the routine suspends on now.
    void Suspend(Wait kind);
};

} // namespace engine
