/*
 * Watches a routine through a weak pointer; awaiting one only records that pointer in the waiter's
 * state, for the scheduler to poll.
 */
#include "engine/core/RoutineHandle.h"
#include "engine/core/RoutineState.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
    const auto locked = state.lock();
    return locked && !locked->done;
}

void RoutineHandle::Awaiter::await_suspend(std::coroutine_handle<RoutinePromise> waiting) const {
    RoutineState& state = *waiting.promise().state;
    state.Suspend(RoutineState::Wait::Routine);
    state.awaited = awaited;
}

} // namespace engine
