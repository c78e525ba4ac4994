#pragma once
#include <filesystem>
#include <string>
#include "tools/artgen/Canvas.h"

namespace PTQ::Tools {

// PNG files whose bytes depend on the picture alone: no time, text or gamma chunks, a fixed
// compression level and a fixed choice of row filters.
class PngWriter {
public:
    // RGB when every pixel is opaque, RGBA otherwise.
    static std::string Encode(const Canvas& canvas);
    // Written beside the target and renamed over it, so a failed run never leaves half a file.
    static bool Write(const std::filesystem::path& file, const Canvas& canvas);
};

} // namespace PTQ::Tools
