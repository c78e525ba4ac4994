/*
 * Turns a level collection into its JSON file and back. Text builds the whole content in memory,
 * Write passes it on to replace the file and logs a failure, and Read leaves the parsing to the
 * collection's own loader.
 */
#include "tools/levellist/LevelListFile.h"
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "engine/core/ReplaceFile.h"

std::string LevelListFile::Text(const PTQ::LevelsCollectionData& collection, const std::filesystem::path& file) {
    // Both this folder and the level paths are made absolute, because lexically_relative gives an
    // empty path when just one side is.
    const std::filesystem::path folder = std::filesystem::absolute(file).parent_path();
    nlohmann::ordered_json chapters = nlohmann::ordered_json::array();
    for (const PTQ::LevelsCollectionData::ChapterData& chapter : collection.chapters) {
        nlohmann::ordered_json files = nlohmann::ordered_json::array();
        for (const PTQ::TextAsset& level : chapter.levelFiles) {
            if (level.missing || level.path.empty()) {
                files.push_back(nullptr);
                continue;
            }
            // For /d/en/levels.json, the level /d/en/chapter_01/a.json is stored as
            // chapter_01/a.json, with forward slashes on each platform.
            files.push_back(std::filesystem::absolute(level.path).lexically_relative(folder).generic_string());
        }
        chapters.push_back(std::move(files));
    }
    nlohmann::ordered_json root;
    root["chapters"] = std::move(chapters);
    return root.dump(1) + "\n";
}

bool LevelListFile::Write(const PTQ::LevelsCollectionData& collection, const std::filesystem::path& file) {
    std::string error;
    if (!engine::ReplaceFile(file, Text(collection, file), error)) {
        engine::Log::Error(fmt::format("[LevelListFile] {} cannot be written: {}", file.string(), error));
        return false;
    }
    return true;
}

std::optional<PTQ::LevelsCollectionData> LevelListFile::Read(const std::filesystem::path& file,
                                                            const std::filesystem::path& dataFolder) {
    return PTQ::LevelsCollectionData::Load(file, dataFolder);
}
