/*
 * Drives routines from their first run to their end. Start wraps a routine in shared state, lists
 * it and resumes it at once; later, Step resumes those whose wait is over and EndOfFrameStep those
 * waiting for the end of the frame. Each state keeps a stack of nested frames, and only the
 * innermost is resumed. Finished entries stay listed until Compact, which lets the loops go by
 * index.
 */
#include "engine/core/RoutineScheduler.h"
#include <exception>
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineState.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Float time sums drift by far less than this; a wait never misses its frame by a rounding.
constexpr double timeTolerance = 1e-7;

} // namespace

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    const std::coroutine_handle<RoutinePromise> handle = routine.Release();
    if (!handle) {
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->owner = &owner;
    state->ownerToken = owner.Token();
    handle.promise().state = state.get();
    state->stack.push_back(handle);
    routines.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (state->done) {
        return;
    }
    // A frame cannot be destroyed while it is executing, so the request is only noted and Resume
    // finishes the routine once control comes back.
    if (state->running) {
        state->stopRequested = true;
        return;
    }
    Finish(*state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.done) {
        return;
    }
    // Set before any frame is destroyed, so a destructor in a frame that stops this same routine
    // finds it done and returns.
    state.done = true;
    // Innermost first: a parent's frame does not own the child it awaits.
    while (!state.stack.empty()) {
        const std::coroutine_handle<RoutinePromise> handle = state.stack.back();
        state.stack.pop_back();
        handle.destroy();
    }
    state.condition = nullptr;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    state->running = true;
    state->wait = RoutineState::Wait::None;
    state->stack.back().resume();
    state->running = false;
    // An empty stack means that the outermost routine ran to its end, as each finished frame pops
    // itself.
    if (state->stopRequested || state->failed || state->stack.empty()) {
        Finish(*state);
    }
}

bool RoutineScheduler::WaitEnded(RoutineState& state) {
    // Holds even for a condition that is already true: with waitFrame 10, the earliest end is in
    // frame 11.
    if (Time::frameCount <= state.waitFrame) {
        return false;
    }
    switch (state.wait) {
    case RoutineState::Wait::NextFrame: return true;
    // With until at 2.0, a time of 1.99999995 already counts.
    case RoutineState::Wait::Seconds: return Time::time + timeTolerance >= state.until;
    case RoutineState::Wait::SecondsRealtime: return Time::unscaledTime + timeTolerance >= state.until;
    case RoutineState::Wait::Until: return state.condition();
    case RoutineState::Wait::While: return !state.condition();
    case RoutineState::Wait::Routine: {
        const auto awaited = state.awaited.lock();
        // An expired state counts as finished, so waiting on an empty handle ends too.
        return !awaited || awaited->done;
    }
    case RoutineState::Wait::EndOfFrame:
    case RoutineState::Wait::None: return false;
    }
    return false;
}

void RoutineScheduler::Step() {
    // Index loop: a resumed routine may start others, which wait for a later frame.
    for (std::size_t i = 0; i < routines.size(); ++i) {
        // A copy, not a reference: a resumed routine may start another, and the growing list would
        // move its elements.
        const std::shared_ptr<RoutineState> state = routines[i];
        if (state->done || state->running) {
            continue;
        }
        // Checked before the condition runs, since a condition may use the owner.
        if (!state->ownerToken.Alive()) {
            Finish(*state);
            continue;
        }
        bool ended = false;
        try {
            // Only the wait condition can throw here; what a routine's body throws is handled in
            // its promise.
            ended = WaitEnded(*state);
        } catch (const std::exception& error) {
            Log::Exception("[" + state->owner->TypeName() + "] a routine's wait condition threw: " + error.what());
            Finish(*state);
            continue;
        }
        if (ended) {
            Resume(state);
        }
    }
}

void RoutineScheduler::EndOfFrameStep() {
    for (std::size_t i = 0; i < routines.size(); ++i) {
        const std::shared_ptr<RoutineState> state = routines[i];
        if (state->done || state->running || state->wait != RoutineState::Wait::EndOfFrame ||
            state->endOfFrame > Time::frameCount) {
            continue;
        }
        if (!state->ownerToken.Alive()) {
            Finish(*state);
            continue;
        }
        Resume(state);
    }
}

void RoutineScheduler::Compact() {
    // Erasing shifts the entries, so this must not run inside the index loops of Step,
    // EndOfFrameStep or StopAll.
    std::erase_if(routines, [](const std::shared_ptr<RoutineState>& state) { return state->done; });
}

std::size_t RoutineScheduler::RunningCount() const {
    std::size_t count = 0;
    for (const auto& state : routines) {
        count += state->done ? 0 : 1;
    }
    return count;
}

void RoutineScheduler::StopAll() {
    for (std::size_t i = 0; i < routines.size(); ++i) {
        const std::shared_ptr<RoutineState> state = routines[i];
        if (!state->running) {
            Finish(*state);
        } else {
            state->stopRequested = true;
        }
    }
}

} // namespace engine
