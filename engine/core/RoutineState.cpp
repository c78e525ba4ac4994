/*
 * Starts a wait, clearing what the previous one left behind, so callers set their own condition or
 * awaited routine afterwards.
 */
#include "engine/core/RoutineState.h"
#include "engine/core/Time.h"

namespace engine {

void RoutineState::Suspend(Wait kind) {
    wait = kind;
    waitFrame = Time::frameCount;
    condition = nullptr;
    awaited.reset();
    endOfFrame = waitFrame + 1;
}

} // namespace engine
