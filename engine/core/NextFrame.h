#pragma once
#include <coroutine>
#include "engine/core/RoutinePromise.h"

namespace engine {

// Resumes at the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> waiting) const;
    void await_resume() const noexcept {}
};

} // namespace engine
