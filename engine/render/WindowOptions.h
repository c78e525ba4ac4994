#pragma once
#include <string>

namespace engine {

// How the desktop window opens. Its size is in window units; the design area is fitted into it.
struct WindowOptions {
    // Which of SDL's renderers draws the window.
    enum class Drawing {
        // Accelerated where there is graphics hardware; SDL's own software renderer where the
        // only OpenGL is a software rasteriser, which costs more cores, memory and start-up.
        Automatic,
        Software,
        Accelerated,
    };

    int width = 540;
    int height = 960;
    std::string title = "Glyphstead";
    bool vsync = true;
    Drawing drawing = Drawing::Automatic;
};

} // namespace engine
