#pragma once

namespace engine {

// A size in whole output pixels.
struct PixelSize {
    int width = 0;
    int height = 0;

    friend bool operator==(PixelSize, PixelSize) = default;
};

} // namespace engine
