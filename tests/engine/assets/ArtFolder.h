/*
 * Makes small art files on disk for asset tests: one-colour PNGs encoded in memory and JSON
 * documents, written under a temporary folder by name.
 */
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <nlohmann/json.hpp>
#include "engine/render/Color.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine::test {

// A PNG file's bytes: a picture of one colour.
inline std::string PlainPng(int width, int height, Color color) {
    // RGBA32 fixes the order of the bytes in memory as r, g, b, a on either endianness, which the
    // four writes below rely on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Rows are pitch bytes apart, which may be more than width * 4.
            std::uint8_t* pixel = pixels + row * surface->pitch + column * 4;
            pixel[0] = color.r;
            pixel[1] = color.g;
            pixel[2] = color.b;
            pixel[3] = color.a;
        }
    }
    // The memory stream cannot grow, so the buffer is made larger than the picture needs: 4096 +
    // 64 = 4160 bytes for 4 by 4.
    std::string bytes(4096 + static_cast<std::size_t>(width) * height * 4, '\0');
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 0 keeps the stream open, because its position is read next to learn the file's length.
    IMG_SavePNG_RW(surface, stream, 0);
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    return bytes;
}

// A folder of art as a pack or the game's data lays it out: pictures and templates by name.
class ArtFolder {
public:
    const std::filesystem::path& Path() const { return folder.Path(); }

    void Write(const std::string& file, const std::string& bytes) const {
        // Names may contain folders, such as "pack/inner/hills_sky", and ofstream does not create
        // them.
        std::filesystem::create_directories((folder / file).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete when
        // Write returns.
        std::ofstream(folder / file, std::ios::binary) << bytes;
    }
    void Picture(const std::string& name, Color color, int width = 4, int height = 4) const {
        Write(name + ".png", PlainPng(width, height, color));
    }
    void Template(const std::string& name, const nlohmann::json& document) const {
        Write(name + ".json", document.dump());
    }

private:
    TempFolder folder;
};

} // namespace engine::test
