#include "engine/core/DataPath.h"
#include <algorithm>
#include <string>
#include "engine/core/Log.h"

namespace engine {

namespace {

std::filesystem::path Normal(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? path : absolute).lexically_normal();
}

} // namespace

bool DataPath::IsInside(const std::filesystem::path& dataFolder, const std::filesystem::path& file) {
    const std::filesystem::path root = Normal(dataFolder);
    const std::filesystem::path candidate = Normal(file);
    // A folder written with a closing separator ends in an empty element.
    auto rootEnd = root.end();
    if (rootEnd != root.begin() && std::prev(rootEnd)->empty()) {
        --rootEnd;
    }
    return std::mismatch(root.begin(), rootEnd, candidate.begin(), candidate.end()).first == rootEnd;
}

std::optional<std::filesystem::path> DataPath::Resolve(const std::filesystem::path& dataFolder,
                                                       const std::filesystem::path& namingFolder,
                                                       std::string_view named, std::string_view tag) {
    const std::filesystem::path file = namingFolder / std::filesystem::path(std::string(named));
    if (std::filesystem::path(std::string(named)).is_absolute() || !IsInside(dataFolder, file)) {
        Log::Error(std::string(tag) + " \"" + std::string(named) + "\" lies outside the data folder " +
                   dataFolder.string() + "; it is not read");
        return std::nullopt;
    }
    return file;
}

} // namespace engine
