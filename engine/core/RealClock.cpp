/*
 * Counts seconds from its construction on the steady clock; SleepUntil takes a time on that scale
 * and returns at once when it has passed.
 */
#include "engine/core/RealClock.h"
#include <thread>

namespace engine {

RealClock::RealClock() : start(std::chrono::steady_clock::now()) {}

double RealClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RealClock::SleepUntil(double time) {
    const double wait = time - Now();
    if (wait > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

} // namespace engine
