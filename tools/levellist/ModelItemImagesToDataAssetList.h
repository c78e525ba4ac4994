#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/LevelsCollectionData.h"

// Fills a level collection from folder trees of level files: each path holds one folder per
// chapter, each chapter folder its level files. Chapters and levels are ordered by the number
// in their own names ("Chapter 12", "Level 7.json"; an underscore counts as the space, so
// "chapter_12" and "level_0007.json" read the same). Two chapters, or two levels of a chapter,
// with one number stop the run: the order would be a guess.
class ModelItemImagesToDataAssetList : public engine::Component {
public:
    PTQ::LevelsCollectionData* levelContainer = nullptr;
    bool shouldClearData = false;
    PTQ::LevelsCollectionData::ChapterData item;
    std::vector<std::filesystem::path> pathArray;

    // The run has ended, and whether it stopped on a repeated number or an unreadable folder.
    bool Finished() const { return finished; }
    bool Failed() const { return failed; }

    // Numbers as the run orders by them: a chapter folder without one is 0, a level file -1.
    static int ChapterNumber(const std::filesystem::path& folder);
    static int LevelNumber(const std::filesystem::path& file);

    // The direct sub-folders in chapter order; none (logged) when two share a number.
    static std::optional<std::vector<std::filesystem::path>> ChapterFolders(const std::filesystem::path& path);
    // The files directly inside in level order; none (logged) when two share a number.
    static std::optional<std::vector<std::filesystem::path>> LevelFiles(const std::filesystem::path& folder);

private:
    void Start() override;
    engine::Routine SetLevels();
    static void LogFileGroups(const std::filesystem::path& path);

    bool finished = false;
    bool failed = false;
};
