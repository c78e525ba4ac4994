/*
 * Suspends a routine on scaled time: with Time::time at 5.0, a wait of 2 seconds stores 7.0 in
 * until.
 */
#include "engine/core/WaitForSeconds.h"
#include "engine/core/RoutineState.h"
#include "engine/core/Time.h"

namespace engine {

void WaitForSeconds::await_suspend(std::coroutine_handle<RoutinePromise> waiting) const {
    RoutineState& state = *waiting.promise().state;
    state.Suspend(RoutineState::Wait::Seconds);
    state.until = Time::time + seconds;
}

} // namespace engine
