#pragma once
#include <filesystem>
#include <optional>
#include <vector>
#include "game/core/TextAsset.h"

namespace PTQ {

// The level files of one language, chapter by chapter; chapter 0 is the tutorial chapter.
class LevelsCollectionData {
public:
    struct ChapterData {
        std::vector<TextAsset> levelFiles;
    };

    std::vector<ChapterData> chapters;

    // Reads a collection file: {"chapters": [["file", ...], ...]}, file paths relative to
    // the collection's folder. None (and logged) when the file is unreadable or malformed.
    // Level files are named relative to the collection and must lie inside the data folder; a
    // name that does not stays in its place as a missing file, so numbering holds. The level
    // files themselves are not looked at.
    static std::optional<LevelsCollectionData> Load(const std::filesystem::path& file,
                                                    const std::filesystem::path& dataFolder);

    // Editor-side helpers: adds files to a chapter (making the chapter when needed), checks
    // every file and counts the files past the tutorial chapter.
    void UpdateLevelFiles(int chapterIndex, std::vector<TextAsset> files);
    int CheckLevelFiles() const;
    int CalculateFiles() const;
};

} // namespace PTQ
