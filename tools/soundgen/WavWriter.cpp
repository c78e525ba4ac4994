/*
 * Builds the whole WAV image in memory, a 44-byte header and then the samples, and saves it in one
 * write. The Put helpers emit the low byte first, as the format demands, whatever the machine's
 * own byte order.
 */
#include "tools/soundgen/WavWriter.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace PTQ::Tools {

namespace {

void Put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xff));
    }
}

void Put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>(value >> 8));
}

} // namespace

bool WavWriter::Write(const std::filesystem::path& file, const Track& track) {
    const std::vector<double>& samples = track.Samples();
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size does not count the first 8 bytes of the file, hence 44 - 8 = 36 plus the data.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, Track::SampleRate);
    Put32(out, Track::SampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (const double sample : samples) {
        // Clamping keeps a sample beyond full scale from wrapping in the 16-bit cast; 0.5 becomes
        // 16384.
        const long value = std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    // Written beside the target and renamed over it, so a failed run never leaves half a file.
    const std::filesystem::path partial = file.string() + ".part";
    {
        // The inner scope closes the stream, flushing its buffer, before the rename.
        std::ofstream stream(partial, std::ios::binary | std::ios::trunc);
        if (!stream.write(out.data(), static_cast<std::streamsize>(out.size()))) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    return !error;
}

} // namespace PTQ::Tools
