#include "engine/core/RoutineState.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"

namespace engine {

void RoutineState::Suspend(Wait kind) {
    wait = kind;
    waitFrame = Time::frameCount;
    condition = nullptr;
    awaited.reset();
    if (kind == Wait::EndOfFrame) {
        const bool pastThisFramesEnd = App::HasCurrent() && App::Current().Routines().InEndOfFrameStep();
        endOfFrame = pastThisFramesEnd ? waitFrame + 1 : waitFrame;
    }
}

} // namespace engine
