#pragma once
#include <coroutine>
#include "engine/core/RoutinePromise.h"

namespace engine {

// Waits this many seconds of scaled game time (Time::time); a time scale of 0 holds it.
// The routine resumes at the first routine step, in a later frame, that reaches the time.
struct WaitForSeconds {
    float seconds;

    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> waiting) const;
    void await_resume() const noexcept {}
};

} // namespace engine
