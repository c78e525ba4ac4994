/*
 * Restores the shared frame times, including a timeScale that game code changed.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    time = 0.0;
    unscaledTime = 0.0;
    frameCount = 0;
    timeScale = 1.0f;
}

} // namespace engine
