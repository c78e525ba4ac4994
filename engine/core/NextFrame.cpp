/*
 * Suspends a routine by recording in its state that it waits for the next frame.
 */
#include "engine/core/NextFrame.h"
#include "engine/core/RoutineState.h"

namespace engine {

void NextFrame::await_suspend(std::coroutine_handle<RoutinePromise> waiting) const {
    waiting.promise().state->Suspend(RoutineState::Wait::NextFrame);
}

} // namespace engine
