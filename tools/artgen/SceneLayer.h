#pragma once
#include <array>
#include <string>
#include "tools/artgen/Canvas.h"

namespace PTQ::Tools {

// One image of a background and where the template puts it.
struct SceneLayer {
    // The layer object's name; the image is named after the chapter and this.
    std::string name;
    Canvas image;
    // x, y, width, height in design units from the background's top-left.
    std::array<int, 4> place{0, 0, 0, 0};
    int order = 0;
    // The material that tints it over the day; empty for a layer coloured directly.
    std::string material;
    // Scrolled sideways, so its texture repeats.
    bool tiles = false;
};

} // namespace PTQ::Tools
