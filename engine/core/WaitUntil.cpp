/*
 * Suspends a routine on a condition, stored after Suspend because Suspend clears that field.
 */
#include "engine/core/WaitUntil.h"
#include "engine/core/RoutineState.h"

namespace engine {

void WaitUntil::await_suspend(std::coroutine_handle<RoutinePromise> waiting) const {
    RoutineState& state = *waiting.promise().state;
    state.Suspend(RoutineState::Wait::Until);
    state.condition = condition;
}

} // namespace engine
