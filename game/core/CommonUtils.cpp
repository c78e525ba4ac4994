#include "game/core/CommonUtils.h"
#include "engine/core/CalendarClock.h"

namespace PTQ {

std::int64_t CommonUtils::CurrentTimeMS() {
    return engine::CalendarClock::UtcMilliseconds();
}

} // namespace PTQ
