/*
 * Builds small WAV files for the audio tests, assembling the bytes in a string and writing them in
 * one go.
 */
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine::test {

// Writes a silent 16-bit PCM WAV of the given length; `extraChunk` puts a LIST chunk before
// the data, as some editors do.
inline void WriteTestWav(const std::filesystem::path& file, double seconds, int rate = 22050, int channels = 1,
                         bool extraChunk = false) {
    // WAV numbers are little-endian, so the lowest byte goes first whatever the machine's own byte
    // order.
    auto put32 = [](std::string& out, std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            out.push_back(static_cast<char>((value >> shift) & 0xff));
        }
    };
    auto put16 = [](std::string& out, std::uint16_t value) {
        out.push_back(static_cast<char>(value & 0xff));
        out.push_back(static_cast<char>(value >> 8));
    };
    // The fraction is cut off: 0.25 s at 22050 Hz gives 5512 frames, not 5512.5.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
    // The length is given because the text contains zero bytes. The chunk is an 8-byte header plus
    // the 6 bytes it announces.
    const std::string list("LIST\x06\0\0\0INFOab", 14);
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte header, hence 36 rather than 44.
    put32(out, 36 + dataBytes + (extraChunk ? static_cast<std::uint32_t>(list.size()) : 0));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, static_cast<std::uint32_t>(rate));
    put32(out, static_cast<std::uint32_t>(rate * channels * 2));
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    if (extraChunk) {
        out += list;
    }
    out += "data";
    put32(out, dataBytes);
    out.append(dataBytes, '\0');
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(file, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
}

} // namespace engine::test
