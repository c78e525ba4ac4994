#include "engine/core/TestApp.h"
#include <algorithm>

namespace engine {

namespace {

// Below a nanosecond of leftover time no further frame is run.
constexpr double leftoverTolerance = 1e-9;

} // namespace

TestApp::TestApp(double frameSeconds)
    : App(std::make_unique<VirtualClock>()), virtualClock(static_cast<VirtualClock*>(&GetClock())),
      frameSeconds(frameSeconds) {}

void TestApp::StepFrame(double seconds) {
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
    while (remaining > leftoverTolerance) {
        const double step = std::min(frameSeconds, remaining);
        StepFrame(step);
        remaining -= step;
    }
}

bool TestApp::RunUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    double elapsed = 0.0;
    while (elapsed + leftoverTolerance < timeoutSeconds) {
        StepFrame(frameSeconds);
        elapsed += frameSeconds;
        if (condition()) {
            return true;
        }
    }
    return false;
}

void TestApp::WaitForNextFrame(double) {}

} // namespace engine
