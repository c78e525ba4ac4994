#pragma once
#include <filesystem>
#include "engine/render/WindowOptions.h"

namespace PTQ {

// The window's size and title and the frame-rate target, from data/config/app.json.
struct WindowSettings {
    engine::WindowOptions window;
    int targetFrameRate = 60;

    // A file that cannot be read keeps every default; a value of the wrong type or out of range
    // keeps its own default. Both are logged.
    static WindowSettings Load(const std::filesystem::path& appJson);
};

} // namespace PTQ
