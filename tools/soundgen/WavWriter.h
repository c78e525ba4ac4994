#pragma once
#include <filesystem>
#include "tools/soundgen/Track.h"

namespace PTQ::Tools {

// Writes a track as a 16-bit mono PCM WAV file.
class WavWriter {
public:
    static bool Write(const std::filesystem::path& file, const Track& track);
};

} // namespace PTQ::Tools
