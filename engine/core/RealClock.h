#pragma once
#include <chrono>
#include "engine/core/Clock.h"

namespace engine {

// The machine's monotonic clock.
class RealClock : public Clock {
public:
    RealClock();
    double Now() const override;
    void SleepUntil(double time) override;

private:
    std::chrono::steady_clock::time_point start;
};

} // namespace engine
