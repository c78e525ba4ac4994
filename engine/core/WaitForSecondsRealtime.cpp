/*
 * Suspends a routine on unscaled time, so its end time is reached even while timeScale is 0.
 */
#include "engine/core/WaitForSecondsRealtime.h"
#include "engine/core/RoutineState.h"
#include "engine/core/Time.h"

namespace engine {

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<RoutinePromise> waiting) const {
    RoutineState& state = *waiting.promise().state;
    state.Suspend(RoutineState::Wait::SecondsRealtime);
    state.until = Time::unscaledTime + seconds;
}

} // namespace engine
