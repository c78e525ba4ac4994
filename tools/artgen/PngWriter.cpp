/*
 * Turns a canvas into PNG bytes and puts them on disk. Encode first decides whether alpha is
 * needed, then the picture passes through four steps: doubles become bytes, rows are filtered, the
 * result is compressed, and chunks wrap it. The number of channels chosen at the start must be the
 * same in the header, the pixel bytes and the filters, or the image decodes as noise. Write
 * encodes before it opens a file, so an exception from compression leaves the disk untouched.
 */
#include "tools/artgen/PngWriter.h"
#include <zlib.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace PTQ::Tools {

namespace {

// PNG stores its numbers with the highest byte first, so 258 is written as 0, 0, 1, 2 whatever the
// machine's own byte order.
void Put32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// The length counts the data alone, while the checksum covers the four type letters as well; that
// is why the two are joined before crc32.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    Put32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

std::uint8_t Channel(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

// Clear pixels take the colour of the nearest painted one in their column (or the column to
// their left), so a scaled texture's edges blend towards the shape's colour instead of black.
std::vector<std::uint8_t> Pixels(const Canvas& canvas, bool withAlpha) {
    const int width = canvas.Width(), height = canvas.Height();
    const int channels = withAlpha ? 4 : 3;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * channels);
    for (int x = 0; x < width; ++x) {
        // Seeding with the first painted pixel colours the clear ones above it. Further down, each
        // clear pixel repeats the last painted colour above it.
        int firstPainted = -1;
        for (int y = 0; y < height && firstPainted < 0; ++y)
            if (canvas.At(x, y).a > 0.0)
                firstPainted = y;
        std::array<std::uint8_t, 3> carried{0, 0, 0};
        if (firstPainted >= 0) {
            const Paint& paint = canvas.At(x, firstPainted);
            carried = {Channel(paint.r), Channel(paint.g), Channel(paint.b)};
        } else if (x > 0) {
            // Columns are finished from left to right, so the top pixel of the previous one is
            // already final, and a colour spreads across a run of empty columns. Empty columns
            // before the first painted one stay black.
            const std::size_t left = static_cast<std::size_t>(x - 1) * channels;
            carried = {bytes[left], bytes[left + 1], bytes[left + 2]};
        }
        for (int y = 0; y < height; ++y) {
            const Paint& paint = canvas.At(x, y);
            const std::uint8_t alpha = Channel(paint.a);
            if (alpha > 0)
                carried = {Channel(paint.r), Channel(paint.g), Channel(paint.b)};
            std::uint8_t* pixel = &bytes[(static_cast<std::size_t>(y) * width + x) * channels];
            std::copy(carried.begin(), carried.end(), pixel);
            if (withAlpha)
                pixel[3] = alpha;
        }
    }
    return bytes;
}

// Picks the neighbour closest to left + up - upLeft. With 10, 20 and 12 the estimate is 18, the
// distances are 8, 2 and 6, and up wins. Decoders break ties in this same order, so it must not
// change.
int Paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up), toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return left;
    return toUp <= toUpLeft ? up : upLeft;
}

// One row through one filter: each byte less what the filter predicts from its neighbours.
void Filter(int filter, const std::uint8_t* row, const std::uint8_t* up, std::size_t stride, int channels, std::uint8_t* out) {
    for (std::size_t i = 0; i < stride; ++i) {
        // Left means the same channel one pixel back, hence the step of channels bytes; the first
        // pixel has no such neighbour and uses 0.
        const int left = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
        const int upLeft = i >= static_cast<std::size_t>(channels) ? up[i - channels] : 0;
        const int predicted = filter == 1 ? left : filter == 2 ? up[i] : filter == 3 ? (left + up[i]) / 2
                              : filter == 4 ? Paeth(left, up[i], upLeft) : 0;
        // The difference wraps modulo 256: 3 less a prediction of 5 is stored as 254, and a
        // decoder's addition wraps back to 3.
        out[i] = static_cast<std::uint8_t>(row[i] - predicted);
    }
}

// Each row gets the filter whose output has the smallest sum of magnitudes, the usual heuristic.
std::string FilteredRows(const std::vector<std::uint8_t>& bytes, int width, int height, int channels) {
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    std::string out;
    out.reserve((stride + 1) * height);
    std::vector<std::uint8_t> zeros(stride, 0), candidate(stride), best(stride);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = &bytes[y * stride];
        const std::uint8_t* up = y > 0 ? &bytes[(y - 1) * stride] : zeros.data();
        long bestScore = -1;
        int bestFilter = 0;
        for (int filter = 0; filter < 5; ++filter) {
            Filter(filter, row, up, stride, channels, candidate.data());
            // Bytes are judged as signed differences, so 254 counts as 2. On a tie the lower
            // filter number stays, which keeps the choice repeatable.
            long score = 0;
            for (const std::uint8_t value : candidate)
                score += value < 128 ? value : 256 - value;
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                bestFilter = filter;
                best.swap(candidate);
            }
        }
        out.push_back(static_cast<char>(bestFilter));
        out.append(reinterpret_cast<const char*>(best.data()), stride);
    }
    return out;
}

std::string Compressed(const std::string& data) {
    // compress2 needs room for the worst case and then sets size to what it really used, so the
    // string is cut afterwards.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), 6) != Z_OK)
        throw std::runtime_error("cannot compress an image");
    out.resize(size);
    return out;
}

} // namespace

std::string PngWriter::Encode(const Canvas& canvas) {
    // Opacity is tested after rounding to a byte: an alpha of 0.999 becomes 255 and still counts
    // as opaque.
    bool opaque = true;
    for (int y = 0; y < canvas.Height() && opaque; ++y)
        for (int x = 0; x < canvas.Width() && opaque; ++x)
            opaque = Channel(canvas.At(x, y).a) == 255;
    const int channels = opaque ? 3 : 4;
    std::string header;
    Put32(header, static_cast<std::uint32_t>(canvas.Width()));
    Put32(header, static_cast<std::uint32_t>(canvas.Height()));
    // Eight bits per channel, colour type 2 for RGB or 6 for RGBA, then the standard compression
    // and filter methods and no interlacing.
    header += std::string{8, static_cast<char>(opaque ? 2 : 6), 0, 0, 0};
    std::string out = "\x89PNG\r\n\x1a\n";
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", Compressed(FilteredRows(Pixels(canvas, !opaque), canvas.Width(), canvas.Height(), channels)));
    PutChunk(out, "IEND", "");
    return out;
}

bool PngWriter::Write(const std::filesystem::path& file, const Canvas& canvas) {
    const std::string bytes = Encode(canvas);
    const std::filesystem::path partial = file.string() + ".part";
    {
        std::ofstream stream(partial, std::ios::binary | std::ios::trunc);
        if (!stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
            return false;
    }
    // The error_code form makes a failed rename come back as false instead of an exception. The
    // stream's scope has ended by now, so the file is closed before it is moved.
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    return !error;
}

} // namespace PTQ::Tools
