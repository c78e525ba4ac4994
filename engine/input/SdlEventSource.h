#pragma once
#include <cstdint>
#include <optional>
#include "engine/input/InputSource.h"
#include "engine/input/Key.h"

namespace engine {

// The desktop's events: mouse and the first finger as the pointer, keys, text, the wheel; the
// window's close quits, minimising or losing focus pauses the app, restoring resumes it, and a
// resize updates ScreenSpace. SDL's video must be initialised by whoever made the window.
class SdlEventSource : public InputSource {
public:
    void Pump() override;
    static Key KeyFromSdl(std::int32_t keycode);

private:
    std::optional<std::int64_t> primaryFinger;
};

} // namespace engine
