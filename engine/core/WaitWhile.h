#pragma once
#include <coroutine>
#include <functional>
#include "engine/core/RoutinePromise.h"

namespace engine {

// Resumes at the first routine step, in a later frame, where the condition no longer holds.
// The condition is asked once per routine step; one that throws ends the routine (logged).
struct WaitWhile {
    std::function<bool()> condition;

    explicit WaitWhile(std::function<bool()> condition) : condition(std::move(condition)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> waiting) const;
    void await_resume() const noexcept {}
};

} // namespace engine
