/*
 * Suspends a routine by setting the end-of-frame wait on the state its promise points to.
 */
#include "engine/core/EndOfFrame.h"
#include "engine/core/RoutineState.h"

namespace engine {

void EndOfFrame::await_suspend(std::coroutine_handle<RoutinePromise> waiting) const {
    waiting.promise().state->Suspend(RoutineState::Wait::EndOfFrame);
}

} // namespace engine
