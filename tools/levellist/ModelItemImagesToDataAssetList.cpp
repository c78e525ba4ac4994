/*
 * Walks folder trees in a coroutine and appends one chapter to the collection for each chapter
 * folder. Start launches SetLevels, which takes each path through ChapterFolders and each chapter
 * through LevelFiles; both list with Entries and sort with Ordered. The outcome lies in
 * levelContainer and in the finished and failed flags, which a caller polls.
 */
#include "tools/levellist/ModelItemImagesToDataAssetList.h"
#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <system_error>
#include <utility>
#include <fmt/format.h>
#include "engine/core/EndOfFrame.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kTag = "[ModelItemImagesToDataAssetList]";

// Matches anywhere in the name. Without it "level_1.json.meta" would pass as a level file numbered
// -1, and a second one like it would stop the run as a repeated number.
bool Ignored(const std::string& name) {
    return name.find(".meta") != std::string::npos || name.find("DS_Store") != std::string::npos;
}

bool Separator(char c) {
    return c == ' ' || c == '_';
}

// The whole text as a number.
std::optional<int> Number(std::string_view text) {
    // Nine digits fit a 32-bit int whatever they are, as 999999999 is below 2147483647; ten could
    // make std::stoi throw.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
        return std::nullopt;
    }
    return std::stoi(std::string(text));
}

// Entries of one kind directly inside a folder, by name; none (logged) when it cannot be listed.
std::optional<std::vector<std::filesystem::path>> Entries(const std::filesystem::path& folder, bool folders) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) {
        engine::Log::Error(fmt::format("{} {} cannot be listed: {}", kTag, folder.string(), error.message()));
        return std::nullopt;
    }
    std::vector<std::filesystem::path> found;
    for (const std::filesystem::directory_entry& entry : it) {
        // With an error code these calls return false instead of throwing, so an entry that cannot
        // be examined counts as neither kind and is left out.
        const bool isFolder = entry.is_directory(error);
        const bool isFile = entry.is_regular_file(error);
        if ((folders ? isFolder : isFile) && !Ignored(entry.path().filename().string())) {
            found.push_back(entry.path());
        }
    }
    // A directory is listed in no set order; sorting makes the log name a clashing pair in the
    // same order on each run.
    std::sort(found.begin(), found.end());
    return found;
}

// Ordered by number; none (logged) when two share one.
std::optional<std::vector<std::filesystem::path>> Ordered(std::vector<std::filesystem::path> paths,
                                                          int (*numberOf)(const std::filesystem::path&),
                                                          std::string_view what) {
    std::map<int, std::filesystem::path> byNumber;
    for (std::filesystem::path& path : paths) {
        const int number = numberOf(path);
        // When the number is taken, emplace leaves the map as it was and returns the earlier
        // entry, so the message can name both paths.
        const auto [at, added] = byNumber.emplace(number, path);
        if (!added) {
            engine::Log::Error(fmt::format("{} Two {} have the number {}: {} and {}", kTag, what, number,
                                           at->second.string(), path.string()));
            return std::nullopt;
        }
    }
    std::vector<std::filesystem::path> ordered;
    // The map runs through its keys in rising order, so "chapter_2" comes before "chapter_10",
    // which a sort by name would reverse. Gaps close up: levels 1 and 3 end up side by side.
    for (auto& [number, path] : byNumber) {
        ordered.push_back(std::move(path));
    }
    return ordered;
}

// A level file by path; one that cannot be read stays in its place as an empty entry.
PTQ::TextAsset LevelFile(const std::filesystem::path& file) {
    // Opening the file is the whole test; its content is not looked at here.
    if (std::ifstream(file)) {
        return PTQ::TextAsset::At(file);
    }
    engine::Log::Warning(fmt::format("{} {} cannot be read; its place is left empty", kTag, file.string()));
    PTQ::TextAsset empty;
    empty.missing = true;
    return empty;
}

} // namespace

// Only the folder's own name counts, so a space higher up the path changes nothing.
int ModelItemImagesToDataAssetList::ChapterNumber(const std::filesystem::path& folder) {
    const std::string name = folder.filename().string();
    const auto separator = std::find_if(name.begin(), name.end(), Separator);
    if (separator == name.end()) {
        return 0;
    }
    const std::string rest(separator + 1, name.end());
    const auto digitsEnd = std::find_if(rest.begin(), rest.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) == 0; });
    // Reads the digits right after the first separator and ignores what follows: "Chapter 12 old"
    // gives 12 and "chapter_007" gives 7, while "Chapter A" has no digit there and gives 0.
    return Number(std::string_view(rest).substr(0, static_cast<std::size_t>(digitsEnd - rest.begin()))).value_or(0);
}

// Here the last separator counts, and everything after it must be digits: "level_pack_07.json"
// gives 7, "level_7b.json" gives -1.
int ModelItemImagesToDataAssetList::LevelNumber(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    if (name.ends_with(".json")) {
        name.resize(name.size() - 5);
    }
    const auto separator = std::find_if(name.rbegin(), name.rend(), Separator);
    // base() points just past the separator found, or at the start of the name when there is none,
    // so "7.json" reads as 7.
    const std::string last(separator.base(), name.end());
    return Number(last).value_or(-1);
}

std::optional<std::vector<std::filesystem::path>> ModelItemImagesToDataAssetList::ChapterFolders(const std::filesystem::path& path) {
    std::optional<std::vector<std::filesystem::path>> folders = Entries(path, true);
    // Folders without a number all count as 0, so two of them clash like any repeated number.
    return folders ? Ordered(std::move(*folders), &ChapterNumber, "chapter folders") : std::nullopt;
}

std::optional<std::vector<std::filesystem::path>> ModelItemImagesToDataAssetList::LevelFiles(const std::filesystem::path& folder) {
    std::optional<std::vector<std::filesystem::path>> files = Entries(folder, false);
    return files ? Ordered(std::move(*files), &LevelNumber, "level files") : std::nullopt;
}

void ModelItemImagesToDataAssetList::Start() {
    StartRoutine(SetLevels());
}

engine::Routine ModelItemImagesToDataAssetList::SetLevels() {
    engine::Log::Info("Called: SetLevels");
    co_await engine::EndOfFrame();
    if (pathArray.empty()) {
        finished = true;
        co_return;
    }
    // Cleared once before the loop, so the chapters of several paths add up.
    if (shouldClearData && levelContainer != nullptr) {
        levelContainer->chapters.clear();
    }
    for (const std::filesystem::path& path : pathArray) {
        // Skipping is not a failure: with a null levelContainer the run finishes with failed still
        // false.
        if (path.empty() || levelContainer == nullptr) {
            continue;
        }
        co_await engine::EndOfFrame();
        const std::optional<std::vector<std::filesystem::path>> chapters = ChapterFolders(path);
        // Both flags are set, since a caller waiting for finished would otherwise wait on.
        // Chapters added before the stop stay in levelContainer, so check Failed before using it.
        if (!chapters) {
            failed = true;
            finished = true;
            co_return;
        }
        LogFileGroups(path);
        for (const std::filesystem::path& chapter : *chapters) {
            const std::optional<std::vector<std::filesystem::path>> files = LevelFiles(chapter);
            if (!files) {
                failed = true;
                finished = true;
                co_return;
            }
            // The member is reused for each chapter; without the reset the previous chapter's
            // levels would carry over.
            item = {};
            for (const std::filesystem::path& file : *files) {
                item.levelFiles.push_back(LevelFile(file));
            }
            levelContainer->chapters.push_back(item);
            engine::Log::Info(fmt::format("{} {}: {} levels", kTag, chapter.filename().string(), item.levelFiles.size()));
            co_await engine::EndOfFrame();
        }
    }
    finished = true;
}

// Files lying loose beside the chapter folders, counted by the name before the first "_".
void ModelItemImagesToDataAssetList::LogFileGroups(const std::filesystem::path& path) {
    // This is information for the log alone: a failed listing does not stop the run.
    const std::optional<std::vector<std::filesystem::path>> files = Entries(path, false);
    if (!files || files->empty()) {
        return;
    }
    std::map<std::string, int> groups;
    for (const std::filesystem::path& file : *files) {
        const std::string name = file.filename().string();
        // Without an underscore find gives npos and substr keeps the whole name. So "a_1.json",
        // "a_2.json" and "notes.txt" are logged as "a (2), notes.txt (1)".
        ++groups[name.substr(0, name.find('_'))];
    }
    std::string line;
    for (const auto& [name, count] : groups) {
        line += fmt::format("{}{} ({})", line.empty() ? "" : ", ", name, count);
    }
    engine::Log::Info(fmt::format("{} files in {} by name: {}", kTag, path.string(), line));
}
