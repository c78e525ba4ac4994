/*
 * Decides which folder the settings assets are read from and shortens compiler type names to the
 * bare names that such files carry. The folder is worked out afresh on each call, so
 * SetResourcesFolder affects only the reads that come after it.
 */
#include "game/core/DataAssetUtilities.h"
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <optional>

namespace PTQ {

namespace {
std::optional<std::filesystem::path> resourcesFolder;
} // namespace

void DataAssetUtilities::SetResourcesFolder(std::filesystem::path folder) {
    resourcesFolder = std::move(folder);
}

std::filesystem::path DataAssetUtilities::ResourcesFolder() {
    if (resourcesFolder) {
        return *resourcesFolder;
    }
    // An empty variable counts as unset; otherwise the result would be a bare relative "assets".
    if (const char* dataDir = std::getenv("GLYPHSTEAD_DATA_DIR"); dataDir != nullptr && *dataDir != '\0') {
        return std::filesystem::path(dataDir) / "assets";
    }
    return std::filesystem::path("data") / "assets";
}

std::string DataAssetUtilities::ShortTypeName(const char* mangledName) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free, not
    // delete.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangledName;
    // "N3PTQ8DayStateE" demangles to "PTQ::DayState"; the last "::" is at 3, so five characters go
    // and "DayState" remains.
    if (const std::size_t scope = name.rfind("::"); scope != std::string::npos) {
        name.erase(0, scope + 2);
    }
    return name;
}

} // namespace PTQ
