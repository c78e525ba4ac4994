/*
 * Owns a coroutine frame until Release hands it on; awaiting a routine pushes it onto the parent's
 * stack, which then owns the frame.
 */
#include "engine/core/Routine.h"
#include "engine/core/RoutineState.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) {
            handle.destroy();
        }
        handle = other.handle;
        other.handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle) {
        handle.destroy();
    }
}

Routine::ChildAwaiter Routine::operator co_await() && noexcept {
    return {Release()};
}

std::coroutine_handle<RoutinePromise> Routine::Release() noexcept {
    const std::coroutine_handle<RoutinePromise> released = handle;
    handle = nullptr;
    return released;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> parent) const noexcept {
    RoutineState* state = parent.promise().state;
    child.promise().state = state;
    child.promise().continuation = parent;
    state->stack.push_back(child);
    // A parent that was stopped while running must not start its child. The no-op returns control
    // to the scheduler, which destroys both frames, as the child is already on the stack.
    if (state->stopRequested) {
        return std::noop_coroutine();
    }
    return child;
}

} // namespace engine
