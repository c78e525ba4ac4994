#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

// The format and length of a PCM WAV file, read without decoding it.
struct WavHeader {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::uint32_t dataBytes = 0;

    float Seconds() const;

    // Nothing when the file is missing or is not a PCM WAV.
    static std::optional<WavHeader> Read(const std::filesystem::path& file);
};

} // namespace engine
