#pragma once
#include <cstdint>
#include "engine/core/Clock.h"

namespace engine {

// A clock that moves only when told, kept in whole nanoseconds so repeated steps add up exactly.
class VirtualClock : public Clock {
public:
    double Now() const override;
    void SleepUntil(double time) override;
    void Advance(double seconds);

private:
    std::int64_t nanoseconds = 0;
};

} // namespace engine
