#pragma once
#include <SDL_ttf.h>
#include <cstddef>
#include <cstdint>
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
// (the first listed). Text that scales asks for a new size every frame, so only the most
// recently used sizes stay open. Main thread only.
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
    // when the library has no faces or the file cannot be opened. The font stays valid until
    // kMostOpen other sizes have been opened after its last use.
    TTF_Font* Get(std::string_view face, FontWeight weight, int pixelSize, int outline = 0);

    static constexpr std::size_t kMostOpen = 48;
    std::size_t OpenCount() const { return open.size(); }

private:
    struct FaceFile {
        FontWeight weight;
        std::filesystem::path path;
    };
    using OpenKey = std::tuple<std::string, int, int>; // path, pixel size, outline
    struct OpenFont {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };

    void ReadManifest();
    const FaceFile* Resolve(std::string_view face, FontWeight weight) const;
    void CloseLeastRecentlyUsed();

    std::filesystem::path directory;
    std::vector<std::string> order;
    std::map<std::string, std::vector<FaceFile>, std::less<>> faces;
    std::map<OpenKey, OpenFont> open;
    std::uint64_t uses = 0;
    std::map<std::string, bool, std::less<>> warned;
    bool ttfReady = false;
};

} // namespace engine
