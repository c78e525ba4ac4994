#pragma once
#include <cstdint>

namespace engine {

// Frame time, written by the App at the start of every frame. Game code reads it and may set
// timeScale (0 pauses scaled time: WaitForSeconds and scaled tweens stop, realtime waits do not).
struct Time {
    // Scaled seconds since the previous frame, at most maximumDeltaTime * timeScale.
    static inline float deltaTime = 0.0f;
    // Unscaled seconds since the previous frame, not capped.
    static inline float unscaledDeltaTime = 0.0f;
    // Scaled seconds since the app started (the sum of deltaTime).
    static inline double time = 0.0;
    // Real seconds since the app started.
    static inline double unscaledTime = 0.0;
    // Frames begun since the app started; the first frame is 1.
    static inline std::int64_t frameCount = 0;
    static inline float timeScale = 1.0f;

    // A long stall (a breakpoint, a suspended laptop) counts as one slow frame, not a jump.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    // Back to the state before the first frame (App does this when it starts).
    static void Reset();
};

} // namespace engine
