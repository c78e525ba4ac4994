/*
 * Gives the fuzz targets one temporary folder per process and writes their input files into it.
 * Get creates the folder on first use, and it is deleted when the process exits normally. Write
 * and Fresh take names relative to that folder and return the full path.
 */
#include "tests/fuzz/FuzzScratch.h"
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include "engine/core/Log.h"

FuzzScratch& FuzzScratch::Get() {
    static FuzzScratch scratch;
    return scratch;
}

FuzzScratch::FuzzScratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glyphstead-fuzz-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern must be writable and holds the real
    // folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder under " + pattern);
    }
    folder = pattern;
    // Code that looks up its home or XDG folders from here on lands in the scratch folder.
    for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        setenv(variable, folder.c_str(), 1);
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
}

FuzzScratch::~FuzzScratch() {
    std::error_code ignored;
    // The error_code form reports failure without throwing a filesystem error out of the
    // destructor.
    std::filesystem::remove_all(folder, ignored);
}

std::filesystem::path FuzzScratch::DataFolder() {
    // An empty variable counts as unset.
    if (const char* dir = std::getenv("GLYPHSTEAD_DATA_DIR"); dir != nullptr && *dir != '\0') {
        return dir;
    }
    return std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data";
}

std::filesystem::path FuzzScratch::Write(const std::filesystem::path& name, const std::uint8_t* data,
                                         std::size_t size) const {
    return Write(name, std::string_view(reinterpret_cast<const char*>(data), size));
}

std::filesystem::path FuzzScratch::Write(const std::filesystem::path& name, std::string_view text) const {
    const std::filesystem::path file = folder / name;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is closed before its path is returned.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
    return file;
}

std::filesystem::path FuzzScratch::Fresh(const std::filesystem::path& name) const {
    const std::filesystem::path path = folder / name;
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}
