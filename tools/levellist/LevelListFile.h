#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include "game/core/LevelsCollectionData.h"

// The game's level collection file ({"chapters": [["chapter_01/level_0001.json", ...], ...]})
// as the level-list builder reads and writes it: paths relative to the file's folder, an empty
// entry as null so every level keeps its number.
class LevelListFile {
public:
    static std::string Text(const PTQ::LevelsCollectionData& collection, const std::filesystem::path& file);
    // Written whole or not at all; false (logged) when it cannot be.
    static bool Write(const PTQ::LevelsCollectionData& collection, const std::filesystem::path& file);
    // The collection already in the file, for a run that appends; files named in it are taken
    // from inside dataFolder only.
    static std::optional<PTQ::LevelsCollectionData> Read(const std::filesystem::path& file,
                                                        const std::filesystem::path& dataFolder);
};
