/*
 * Races a realtime wait against an answer: both sides call Take, and the first one wins. The
 * routine holds its own shared pointer, so the limit stays alive while the wait runs.
 */
#include "engine/core/OnceReplyLimit.h"
#include <utility>
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/WaitForSecondsRealtime.h"

namespace engine {

std::shared_ptr<OnceReplyLimit> OnceReplyLimit::Start(Component& owner, double seconds,
                                                      std::function<void()> timedOut) {
    auto limit = std::make_shared<OnceReplyLimit>();
    limit->timedOut = std::move(timedOut);
    // When no routine is left running, timedOut fires here, before Start returns; Take keeps it
    // from firing twice.
    if (!owner.StartRoutine(Expire(limit, seconds)).IsRunning() && limit->Take() && limit->timedOut) {
        limit->timedOut();
    }
    return limit;
}

bool OnceReplyLimit::Take() {
    if (taken) {
        return false;
    }
    taken = true;
    return true;
}

Routine OnceReplyLimit::Expire(std::shared_ptr<OnceReplyLimit> limit, double seconds) {
    co_await WaitForSecondsRealtime(static_cast<float>(seconds));
    if (limit->Take() && limit->timedOut) {
        limit->timedOut();
    }
}

} // namespace engine
