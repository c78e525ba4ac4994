#pragma once

namespace engine {

// The source of time the frame loop and the calendar follow: real for the game, virtual in tests.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary fixed start; never goes backwards.
    virtual double Now() const = 0;
    // Waits until Now() reaches the given time (the frame-rate cap). A virtual clock jumps there.
    virtual void SleepUntil(double time) = 0;
};

} // namespace engine
