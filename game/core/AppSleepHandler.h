#pragma once

namespace PTQ {

// Keeps the screen from dimming while the player must not look away (a challenge's clock) and
// hands the time-out back to the system afterwards.
class AppSleepHandler {
public:
    static void ShouldNotSleep();
    static void ShouldSleep();
};

} // namespace PTQ
