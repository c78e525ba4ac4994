#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// A file named by authored data, taken relative to the folder of the file that names it. Data may
// name only files inside its data folder: an absolute path or one that climbs out with ".." is
// refused, so a damaged or foreign data file cannot make the game read from elsewhere. Judged on
// the names alone, without touching the disk.
class DataPath {
public:
    // The file, or nothing (logged with the tag) when it lies outside the data folder.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& dataFolder,
                                                        const std::filesystem::path& namingFolder,
                                                        std::string_view named, std::string_view tag);
    static bool IsInside(const std::filesystem::path& dataFolder, const std::filesystem::path& file);
    // The name leads only down from the folder that names it: relative, with no ".." element. A
    // list of many names from one folder inside the data needs no more than this for each.
    static bool LeadsDown(std::string_view named);
};

} // namespace engine
