/*
 * Turns a collection file into lists of level files by chapter and keeps every position steady: a
 * malformed chapter stays as an empty one and a bad name as a missing file. Load settles only
 * names and paths, while CheckLevelFiles later examines the contents of the files not marked
 * missing. UpdateLevelFiles appends to the same lists that the check and the count walk.
 */
#include "game/core/LevelsCollectionData.h"
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/core/DataPath.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/core/LevelData.h"

namespace PTQ {

namespace {

// The placeholder's path is the collection's folder, not a file, so test missing before using the
// path.
TextAsset MissingFile(const std::filesystem::path& folder) {
    TextAsset asset = TextAsset::At(folder);
    asset.missing = true;
    return asset;
}

} // namespace

std::optional<LevelsCollectionData> LevelsCollectionData::Load(const std::filesystem::path& file,
                                                             const std::filesystem::path& dataFolder) {
    const std::optional<std::string> text = TextAsset::At(file).ReadText();
    if (!text) {
        return std::nullopt;
    }
    const nlohmann::json node = engine::JsonText::ParseOrDiscarded(*text);
    const auto chapterList = node.is_object() ? node.find("chapters") : node.end();
    // The order matters: for a node that is not an object the iterator is merely end(), and it may
    // be dereferenced only after the first two tests.
    if (!node.is_object() || chapterList == node.end() || !chapterList->is_array()) {
        engine::Log::Error(fmt::format("[LevelsCollectionData] {} has no \"chapters\" list", file.string()));
        return std::nullopt;
    }
    LevelsCollectionData collection;
    const std::filesystem::path folder = file.parent_path();
    // The folder is judged once; after that a name that only leads down from it needs no more.
    const bool folderInside = engine::DataPath::IsInside(dataFolder, folder);
    for (const nlohmann::json& chapterFiles : *chapterList) {
        // Added before the list check, so a malformed chapter still takes its index; size() - 1 is
        // then that index in the message.
        ChapterData& chapter = collection.chapters.emplace_back();
        if (!chapterFiles.is_array()) {
            engine::Log::Error(fmt::format("[LevelsCollectionData] {}: chapter {} is not a list of files",
                                           file.string(), collection.chapters.size() - 1));
            continue;
        }
        chapter.levelFiles.reserve(chapterFiles.size());
        for (const nlohmann::json& name : chapterFiles) {
            // A name that is not text, or that leads out of the data, stays as a missing file.
            if (!name.is_string()) {
                chapter.levelFiles.push_back(MissingFile(folder));
                continue;
            }
            const std::string& named = name.get_ref<const std::string&>();
            std::optional<std::filesystem::path> path =
                folderInside && engine::DataPath::LeadsDown(named)
                    ? std::optional(folder / named)
                    : engine::DataPath::Resolve(dataFolder, folder, named, "[LevelsCollectionData]");
            // A refused path becomes a placeholder instead of being skipped, or the later levels
            // of the chapter would move down by one.
            chapter.levelFiles.push_back(path ? TextAsset::At(std::move(*path)) : MissingFile(folder));
        }
    }
    return collection;
}

// The files come by value: they may be a chapter of this very collection, which growing moves.
void LevelsCollectionData::UpdateLevelFiles(int chapterIndex, std::vector<TextAsset> files) {
    if (chapterIndex < 0) {
        engine::Log::Error(fmt::format("[LevelsCollectionData] No chapter {}", chapterIndex));
        return;
    }
    // An index past the end makes every chapter up to it, not only the next one.
    while (static_cast<int>(chapters.size()) <= chapterIndex) {
        // With 2 chapters and index 4 this adds three empty ones, making 5.
        chapters.emplace_back();
    }
    auto& levelFiles = chapters[static_cast<std::size_t>(chapterIndex)].levelFiles;
    levelFiles.insert(levelFiles.end(), files.begin(), files.end());
}

// The result counts files that failed IsValidLevel; a missing file gets its own error line
// instead.
int LevelsCollectionData::CheckLevelFiles() const {
    int invalid = 0;
    for (std::size_t chapter = 0; chapter < chapters.size(); ++chapter) {
        const auto& files = chapters[chapter].levelFiles;
        for (std::size_t index = 0; index < files.size(); ++index) {
            if (files[index].missing) {
                // Levels are printed from 0 but chapters from 1: the fourth file of chapters[2]
                // reads as Level Index 3 of Chapter 3.
                engine::Log::Error(fmt::format("Level Index {0} of Chapter {1} file not found:", index, chapter + 1));
                continue;
            }
            // The language only orders words and IsValidLevel looks just for "rowCount", so "en"
            // serves files of any language.
            if (!LevelData::FromFile(files[index].path, "en").IsValidLevel()) {
                engine::Log::Info(fmt::format("{0} is Invalid", files[index].name));
                ++invalid;
            }
        }
    }
    if (invalid == 0) {
        engine::Log::Info("All files valid!");
    } else {
        engine::Log::Error(fmt::format("Found {0} invalid level files", invalid));
    }
    return invalid;
}

int LevelsCollectionData::CalculateFiles() const {
    int count = 0;
    // Starting at 1 leaves out the tutorial: chapters of 5, 20 and 30 files give 50, and a lone
    // tutorial gives 0. Files marked missing are counted too.
    for (std::size_t chapter = 1; chapter < chapters.size(); ++chapter) {
        count += static_cast<int>(chapters[chapter].levelFiles.size());
    }
    engine::Log::Info(fmt::format("Total Files are:{} Excluding tutorial", count));
    return count;
}

} // namespace PTQ
