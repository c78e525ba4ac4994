#include "game/core/Utilities.h"
#include <chrono>
#include "engine/core/CalendarClock.h"

namespace PTQ {

double Utilities::SystemTimeInMilliseconds() {
    const auto sinceEpoch = engine::CalendarClock::Now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(sinceEpoch).count();
}

} // namespace PTQ
