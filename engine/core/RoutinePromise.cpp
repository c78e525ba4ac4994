/*
 * Ends routines: an exception is logged and marks the shared state as failed, and a finished frame
 * is destroyed before its awaiting parent continues.
 */
#include "engine/core/RoutinePromise.h"
#include <exception>
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineState.h"

namespace engine {

Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

void RoutinePromise::unhandled_exception() {
    std::string owner = "Routine";
    // The owner may already be destroyed, so it is asked for its name only while its token is
    // alive.
    if (state != nullptr && state->ownerToken.Alive()) {
        owner = state->owner->TypeName();
    }
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Exception("[" + owner + "] a routine threw: " + error.what());
    } catch (...) {
        Log::Exception("[" + owner + "] a routine threw a non-standard exception");
    }
    if (state != nullptr) {
        state->failed = true;
    }
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> finished) const noexcept {
    RoutineState* state = finished.promise().state;
    const std::coroutine_handle<RoutinePromise> continuation = finished.promise().continuation;
    state->stack.pop_back();
    // The promise lives inside this frame, so state and continuation had to be copied out first.
    finished.destroy();
    // After a failure the parent is not resumed; the scheduler gets control back and destroys the
    // remaining stack.
    if (!continuation || state->failed || state->stopRequested) {
        return std::noop_coroutine();
    }
    return continuation;
}

} // namespace engine
