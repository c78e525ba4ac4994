/*
 * Encodes small canvases and checks the result both in the raw bytes, for chunks and colour type,
 * and through SDL_image, for the pixels a reader gets back. ChunkTypes walks the file without
 * decoding it; Decode converts whatever was stored to four-byte RGBA, so the pixel checks can rely
 * on one layout. The caller owns the surface from Decode and frees it.
 */
#include "tools/artgen/PngWriter.h"
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>

namespace PTQ::Tools {
namespace {

std::vector<std::string> ChunkTypes(const std::string& png) {
    std::vector<std::string> types;
    // Chunks start after the 8-byte signature, and each has 4 bytes of length, 4 of type, the data
    // and a 4-byte checksum. Hence the step of 12 + length: IHDR at 8 with 13 bytes of data puts
    // the next chunk at 33.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        // Going through unsigned char keeps bytes of 128 and above from being sign-extended into
        // huge values.
        const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(png[i])); };
        const std::uint32_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        types.push_back(png.substr(at + 4, 4));
        at += 12 + length;
    }
    return types;
}

SDL_Surface* Decode(const std::string& png) {
    SDL_RWops* stream = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    // The 1 hands the stream to SDL_image to close, so it is not closed here.
    SDL_Surface* loaded = IMG_Load_RW(stream, 1);
    if (loaded == nullptr)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

TEST(PngWriterTest, WhatItWritesDecodesToThePictureWithNothingButThePixels) {
    Canvas canvas(40, 30);
    canvas.FillRect(0, 0, 20, 30, Paint{1.0, 0.0, 0.0, 1.0});
    canvas.FillEllipse(30, 15, 6, 6, Paint{0.0, 0.5, 1.0, 0.5});
    const std::string png = PngWriter::Encode(canvas);
    EXPECT_EQ(png, PngWriter::Encode(canvas));
    EXPECT_EQ(ChunkTypes(png), (std::vector<std::string>{"IHDR", "IDAT", "IEND"})) << "no time or text chunk";

    SDL_Surface* surface = Decode(png);
    ASSERT_NE(surface, nullptr) << IMG_GetError();
    EXPECT_EQ(surface->w, 40);
    EXPECT_EQ(surface->h, 30);
    const auto pixel = [&](int x, int y) {
        // Rows lie pitch bytes apart, which can be more than width * 4.
        const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return std::vector<int>{bytes[0], bytes[1], bytes[2], bytes[3]};
    };
    EXPECT_EQ(pixel(5, 5), (std::vector<int>{255, 0, 0, 255}));
    // Half of 255 is 127.5, stored as 128 in both green and alpha. Green multiplied by alpha would
    // be near 64, so this also shows that colours are stored straight.
    EXPECT_EQ(pixel(30, 15), (std::vector<int>{0, 128, 255, 128}));
    EXPECT_EQ(pixel(39, 0)[3], 0);
    SDL_FreeSurface(surface);
}

TEST(PngWriterTest, AnOpaquePictureIsWrittenWithoutAlpha) {
    Canvas canvas(8, 8);
    canvas.FillVertical(Paint{0.2, 0.4, 0.6, 1.0}, Paint{0.9, 0.8, 0.7, 1.0});
    const std::string png = PngWriter::Encode(canvas);
    ASSERT_GT(png.size(), 26u);
    // Offset 25 is 8 bytes of signature, 8 of chunk length and type, then 9 of width, height and
    // bit depth.
    EXPECT_EQ(png[25], 2) << "colour type RGB";
    SDL_Surface* surface = Decode(png);
    ASSERT_NE(surface, nullptr) << IMG_GetError();
    const auto* first = static_cast<const std::uint8_t*>(surface->pixels);
    EXPECT_EQ(first[3], 255);
    SDL_FreeSurface(surface);
}

} // namespace
} // namespace PTQ::Tools
