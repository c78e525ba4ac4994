#pragma once
#include <chrono>
#include <functional>
#include "engine/core/App.h"
#include "engine/core/VirtualClock.h"

namespace engine {

// The same loop as the game, headless, on a virtual clock: every frame moves time by a fixed
// step (1/60 s unless set), so a test sees the same frames on every machine.
class TestApp : public App {
public:
    explicit TestApp(double frameSeconds = 1.0 / 60.0);

    VirtualClock& Clock() { return *virtualClock; }
    double FrameSeconds() const { return frameSeconds; }
    void SetFrameSeconds(double seconds) { frameSeconds = seconds; }

    void RunFrames(int count);
    // Runs frames until exactly this much more time has passed (the last frame may be shorter).
    void Advance(double seconds);
    // Runs frames until the condition holds after a frame; false if timeoutSeconds of game time
    // pass first. Work on other threads (a worker, a transport) that the condition waits for
    // gets realPause of real time after each frame to answer in.
    bool RunUntil(const std::function<bool()>& condition, double timeoutSeconds,
        std::chrono::microseconds realPause = std::chrono::microseconds::zero());

protected:
    void WaitForNextFrame(double frameStart) override;

private:
    void StepFrame(double seconds);

    VirtualClock* virtualClock;
    double frameSeconds;
};

} // namespace engine
