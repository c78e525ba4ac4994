#pragma once
#include <coroutine>
#include "engine/core/EndOfFrame.h"
#include "engine/core/NextFrame.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/RoutinePromise.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/WaitForSecondsRealtime.h"
#include "engine/core/WaitUntil.h"
#include "engine/core/WaitWhile.h"

namespace engine {

// A coroutine that runs across frames on a component: Component::StartRoutine runs it at once up
// to its first wait. Inside, `co_await WaitForSeconds(1)` and the other waits suspend it until at
// least the next frame's routine step; `co_await Child()` runs a nested routine to its end (it is
// stopped with its parent); `co_await handle` waits for an independent routine without owning it.
//
// A routine keeps its parameters, never a lambda's captures: a lambda that is itself the
// coroutine is gone once the call returns at the first wait, and its captures with it. Hand a
// routine what it needs as parameters by value, and hold what may go away by its lifetime token.
class Routine {
public:
    using promise_type = RoutinePromise;

    explicit Routine(std::coroutine_handle<RoutinePromise> handle) : handle(handle) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is thrown away unrun.
    ~Routine();

    struct ChildAwaiter {
        std::coroutine_handle<RoutinePromise> child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> parent) const noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && noexcept;

    // Gives up the coroutine (the scheduler takes it).
    std::coroutine_handle<RoutinePromise> Release() noexcept;

private:
    std::coroutine_handle<RoutinePromise> handle;
};

} // namespace engine
