#pragma once
#include <coroutine>
#include "engine/core/RoutinePromise.h"

namespace engine {

// Resumes at the end of the next frame, after its render (a screenshot sees the finished frame).
// Like every wait it lasts past the next frame's routine step, so it never ends in the frame it
// began in.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> waiting) const;
    void await_resume() const noexcept {}
};

} // namespace engine
