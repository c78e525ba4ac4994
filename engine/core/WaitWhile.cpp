/*
 * Suspends a routine while a condition holds; setting it before Suspend would lose it.
 */
#include "engine/core/WaitWhile.h"
#include "engine/core/RoutineState.h"

namespace engine {

void WaitWhile::await_suspend(std::coroutine_handle<RoutinePromise> waiting) const {
    RoutineState& state = *waiting.promise().state;
    state.Suspend(RoutineState::Wait::While);
    state.condition = condition;
}

} // namespace engine
