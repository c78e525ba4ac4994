#pragma once
#include <string>

namespace engine {

// How the desktop window opens. Its size is in window units; the design area is fitted into it.
struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Glyphstead";
    bool vsync = true;
};

} // namespace engine
