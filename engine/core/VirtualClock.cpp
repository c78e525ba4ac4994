/*
 * Keeps time as a nanosecond count that moves forward only, through sleeping or advancing.
 */
#include "engine/core/VirtualClock.h"
#include <cmath>

namespace engine {

namespace {

std::int64_t ToNanoseconds(double seconds) {
    // Rounds to the nearest nanosecond instead of truncating: 1/60 s becomes 16666667.
    return static_cast<std::int64_t>(std::llround(seconds * 1e9));
}

} // namespace

double VirtualClock::Now() const {
    return static_cast<double>(nanoseconds) / 1e9;
}

void VirtualClock::SleepUntil(double time) {
    const std::int64_t target = ToNanoseconds(time);
    // A target already passed leaves the clock where it is.
    if (target > nanoseconds) {
        nanoseconds = target;
    }
}

void VirtualClock::Advance(double seconds) {
    if (seconds > 0.0) {
        nanoseconds += ToNanoseconds(seconds);
    }
}

} // namespace engine
