/*
 * Drives the App's frames by hand on a virtual clock, so game time passes only as frames are
 * stepped.
 */
#include "engine/core/TestApp.h"
#include <algorithm>
#include <thread>

namespace engine {

namespace {

// Below a nanosecond of leftover time no further frame is run.
constexpr double kLeftoverTolerance = 1e-9;

} // namespace

// The App base takes ownership of the clock; virtualClock is a plain pointer to that same object,
// so the cast is valid.
TestApp::TestApp(double frameSeconds)
    : App(std::make_unique<VirtualClock>()), virtualClock(static_cast<VirtualClock*>(&GetClock())),
      frameSeconds(frameSeconds) {}

void TestApp::StepFrame(double seconds) {
    // Time moves before the frame runs, so the frame sees the new time.
    virtualClock->Advance(seconds);
    RunFrame();
}

void TestApp::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        StepFrame(frameSeconds);
    }
}

void TestApp::Advance(double seconds) {
    double remaining = seconds;
    while (remaining > kLeftoverTolerance) {
        // With frames of 1/60 s, Advance(0.04) runs two full frames and one of about 0.0067 s.
        const double step = std::min(frameSeconds, remaining);
        StepFrame(step);
        remaining -= step;
    }
}

bool TestApp::RunUntil(const std::function<bool()>& condition, double timeoutSeconds,
    std::chrono::microseconds realPause) {
    double elapsed = 0.0;
    // The condition is first asked after a frame, so a timeout of zero runs none and returns
    // false.
    while (elapsed + kLeftoverTolerance < timeoutSeconds) {
        StepFrame(frameSeconds);
        elapsed += frameSeconds;
        if (condition()) {
            return true;
        }
        if (realPause > std::chrono::microseconds::zero()) {
            std::this_thread::sleep_for(realPause);
        }
    }
    return false;
}

// No real waiting is needed, since StepFrame has already moved the clock.
void TestApp::WaitForNextFrame(double) {}

} // namespace engine
