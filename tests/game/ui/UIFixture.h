#pragma once
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/TestApp.h"

namespace PTQ {

// A headless app on the virtual clock at 64 frames a second: a frame is a power of two of a
// second, so timings add up exactly and a quarter second is 16 frames.
struct UIFixture : ::testing::Test {
    static constexpr double frame = 1.0 / 64.0;
    engine::TestApp app{frame};

    // Frames in this many seconds.
    static int Frames(double seconds) { return static_cast<int>(seconds / frame + 0.5); }
    void Run(double seconds) { app.RunFrames(Frames(seconds)); }
};

} // namespace PTQ
