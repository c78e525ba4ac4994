#pragma once
#include <SDL_ttf.h>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>
#include "engine/render/FontWeight.h"

namespace engine {

// The faces listed in a fonts folder's fonts.json, opened on demand at whole pixel sizes.
// A missing weight falls back to the nearest the face has; an unknown face to the default
// (the first listed). Main thread only.
class FontLibrary {
public:
    // Reads directory/fonts.json; a missing or bad manifest leaves the library without faces
    // (logged), and text then draws nothing.
    explicit FontLibrary(std::filesystem::path directory);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool HasFace(std::string_view face) const;
    std::vector<std::string> Faces() const;
    std::string DefaultFace() const;

    // The face at pixelSize, drawn with an outline of outline pixels when above 0; nullptr
    // when the library has no faces or the file cannot be opened.
    TTF_Font* Get(std::string_view face, FontWeight weight, int pixelSize, int outline = 0);

private:
    struct FaceFile {
        FontWeight weight;
        std::filesystem::path path;
    };
    using OpenKey = std::tuple<std::string, int, int>; // path, pixel size, outline

    void ReadManifest();
    const FaceFile* Resolve(std::string_view face, FontWeight weight) const;

    std::filesystem::path directory;
    std::vector<std::string> order;
    std::map<std::string, std::vector<FaceFile>, std::less<>> faces;
    std::map<OpenKey, TTF_Font*> open;
    std::map<std::string, bool, std::less<>> warned;
    bool ttfReady = false;
};

} // namespace engine
