#pragma once
#include <cstdlib>
#include <filesystem>

// The game's data folder: the one ctest names, else the source tree's (a program started by hand).
inline std::filesystem::path DataDir() {
    const char* dir = std::getenv("GLYPHSTEAD_DATA_DIR");
    return dir != nullptr ? std::filesystem::path(dir) : std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data";
}
