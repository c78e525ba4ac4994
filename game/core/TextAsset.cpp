/*
 * Names a text file by its path and loads it whole on request; nothing is cached, so each ReadText
 * opens the file again.
 */
#include "game/core/TextAsset.h"
#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include "engine/core/Log.h"

namespace PTQ {

TextAsset TextAsset::At(std::filesystem::path path) {
    TextAsset asset;
    // The name has to be taken before the path is moved from below.
    asset.name = path.stem().string();
    asset.path = std::move(path);
    return asset;
}

std::optional<std::string> TextAsset::ReadText() const {
    std::ifstream stream(path, std::ios::binary);
    if (!stream.is_open()) {
        engine::Log::Error(fmt::format("[TextAsset] Cannot read {}", path.string()));
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return std::move(text).str();
}

} // namespace PTQ
