/*
 * Maps a face name, weight, pixel size and outline to an open SDL_ttf font. The constructor starts
 * SDL_ttf and then reads the manifest into the face tables; Get picks a file through Resolve and
 * looks for it among the open fonts before opening it. A use counter stamps each font handed out,
 * and the lowest stamp decides which one closes when the limit is reached.
 */
#include "engine/render/FontLibrary.h"
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include "engine/core/DataPath.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

FontLibrary::FontLibrary(std::filesystem::path directory) : directory(std::move(directory)) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("[Fonts] Text engine failed to start: ") + TTF_GetError());
        return;
    }
    ttfReady = true;
    ReadManifest();
}

FontLibrary::~FontLibrary() {
    // Fonts have to close before TTF_Quit shuts the library down, and that call is made only to
    // match a successful TTF_Init.
    for (auto& [key, opened] : open) TTF_CloseFont(opened.font);
    if (ttfReady) TTF_Quit();
}

void FontLibrary::ReadManifest() {
    const std::filesystem::path manifest = directory / "fonts.json";
    std::ifstream in(manifest);
    if (!in) {
        Log::Error("[Fonts] No font list at " + manifest.string());
        return;
    }
    try {
        const nlohmann::json list = JsonText::Parse(in);
        for (const auto& entry : list.at("faces")) {
            const std::string name = entry.at("name").get<std::string>();
            const std::string weightName = entry.at("weight").get<std::string>();
            const auto weight = ParseFontWeight(weightName);
            if (!weight) {
                Log::Error("[Fonts] Unknown weight \"" + weightName + "\" for " + name);
                continue;
            }
            if (!faces.contains(name)) order.push_back(name);
            const auto file =
                DataPath::Resolve(directory.parent_path(), directory, entry.at("file").get<std::string>(), "[Fonts]");
            if (!file) {
                continue;
            }
            faces[name].push_back({*weight, *file});
        }
    } catch (const nlohmann::json::exception& error) {
        // One malformed entry also drops the faces read before it, unlike an unknown weight, which
        // skips just its own entry.
        Log::Error("[Fonts] Bad font list " + manifest.string() + ": " + error.what());
        faces.clear();
        order.clear();
    }
}

bool FontLibrary::HasFace(std::string_view face) const { return faces.find(face) != faces.end(); }

std::vector<std::string> FontLibrary::Faces() const { return order; }

std::string FontLibrary::DefaultFace() const { return order.empty() ? std::string() : order.front(); }

const FontLibrary::FaceFile* FontLibrary::Resolve(std::string_view face, FontWeight weight) const {
    auto found = faces.find(face);
    if (found == faces.end()) {
        if (order.empty()) return nullptr;
        found = faces.find(order.front());
    }
    const FaceFile* best = nullptr;
    for (const FaceFile& file : found->second) {
        const int distance = std::abs(static_cast<int>(file.weight) - static_cast<int>(weight));
        // The strict comparison keeps the earlier listed file on a tie: asking for 400 with 300
        // and 500 listed gives two distances of 100, and the first stays. With 400 and 700 listed,
        // 500 picks 400 (100 against 200).
        if (!best || distance < std::abs(static_cast<int>(best->weight) - static_cast<int>(weight))) best = &file;
    }
    return best;
}

TTF_Font* FontLibrary::Get(std::string_view face, FontWeight weight, int pixelSize, int outline) {
    if (!ttfReady || pixelSize <= 0) return nullptr;
    // The same text may ask again every frame, so an unknown name is logged once.
    if (!HasFace(face) && !warned.contains(face)) {
        warned.emplace(std::string(face), true);
        Log::Warning("[Fonts] No face \"" + std::string(face) + "\", using " + DefaultFace());
    }
    const FaceFile* file = Resolve(face, weight);
    if (!file) return nullptr;
    // Keyed by file instead of by the requested face and weight, so requests that fall back to the
    // same file share one font. The outline is in the key because it is set on the font itself.
    const OpenKey key{file->path.string(), pixelSize, outline};
    if (const auto found = open.find(key); found != open.end()) {
        found->second.lastUse = ++uses;
        return found->second.font;
    }

    TTF_Font* font = TTF_OpenFont(file->path.c_str(), pixelSize);
    if (!font) {
        Log::Error("[Fonts] Cannot open " + file->path.string() + ": " + TTF_GetError());
        return nullptr;
    }
    // Light hinting keeps advances close to linear, so layouts in design units scale cleanly.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(font, 1);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    // Making room before the insert keeps the count within kMostOpen, and the font just opened
    // can't be the one closed.
    if (open.size() >= kMostOpen) CloseLeastRecentlyUsed();
    open.emplace(key, OpenFont{font, ++uses});
    return font;
}

void FontLibrary::CloseLeastRecentlyUsed() {
    const auto oldest = std::min_element(open.begin(), open.end(), [](const auto& a, const auto& b) {
        return a.second.lastUse < b.second.lastUse;
    });
    TTF_CloseFont(oldest->second.font);
    open.erase(oldest);
}

} // namespace engine
