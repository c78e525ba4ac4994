/*
 * Walks the chunks of a RIFF/WAVE file to find its PCM format and the size of its samples, from
 * which the duration follows. Read checks the 12-byte file header, then goes from chunk to chunk
 * until "data", which must come after a usable "fmt ".
 */
#include "engine/audio/WavHeader.h"
#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

// Other formats are rejected because Seconds relies on a fixed number of bytes per sample.
constexpr std::uint16_t PcmFormat = 1;

// Lowest byte first on any host: 44 AC 00 00 is 44100. Widening before the shift keeps the top
// byte out of the sign bit of an int.
std::uint32_t Little32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint16_t Little16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

} // namespace

// At 44100 Hz, 2 channels and 16 bits a second takes 176400 bytes, so 352800 bytes last 2 seconds.
float WavHeader::Seconds() const {
    const int bytesPerSecond = sampleRate * channels * (bitsPerSample / 8);
    return bytesPerSecond > 0 ? static_cast<float>(dataBytes) / static_cast<float>(bytesPerSecond) : 0.0f;
}

std::optional<WavHeader> WavHeader::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    WavHeader header;
    bool haveFormat = false;
    std::array<unsigned char, 8> chunk{};
    while (in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
        const std::uint32_t size = Little32(chunk.data() + 4);
        // A "fmt " chunk shorter than 16 bytes falls to the last branch and is skipped like an
        // unknown one.
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0 && size >= 16) {
            std::array<unsigned char, 16> format{};
            if (!in.read(reinterpret_cast<char*>(format.data()), format.size()) ||
                Little16(format.data()) != PcmFormat) {
                return std::nullopt;
            }
            header.channels = Little16(format.data() + 2);
            header.sampleRate = static_cast<int>(Little32(format.data() + 4));
            header.bitsPerSample = Little16(format.data() + 14);
            // Seconds divides the bits by 8, so a depth that is not whole bytes would give a wrong
            // length.
            haveFormat = header.channels > 0 && header.sampleRate > 0 && header.bitsPerSample % 8 == 0 &&
                         header.bitsPerSample > 0;
            // 16 bytes are already read, and odd chunks carry a pad byte: size 17 skips 2 more.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            if (!haveFormat) {
                return std::nullopt;
            }
            // A cut-off file holds less than its header promises.
            const std::streampos start = in.tellg();
            in.seekg(0, std::ios::end);
            const auto available = static_cast<std::uint64_t>(in.tellg() - start);
            header.dataBytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, available));
            return header;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return std::nullopt;
}

} // namespace engine
