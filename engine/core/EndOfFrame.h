#pragma once
#include <coroutine>
#include "engine/core/RoutinePromise.h"

namespace engine {

// Resumes after this frame's render (a screenshot sees the finished frame). Awaited during the
// end-of-frame step itself, it resumes at the end of the next frame.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> waiting) const;
    void await_resume() const noexcept {}
};

} // namespace engine
