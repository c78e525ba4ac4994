#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Tormelin::Localization {

// A language's chapter names, one per chapter in catalogue order, read from a text file with
// one name per line.
struct ChapterNameLocalization {
    std::vector<std::string> chapterNames;
    std::filesystem::path csvFile;

    // Replaces the names with the file's lines, each taken as it stands; false when the file
    // cannot be read (logged) and the names unchanged.
    bool SetupNames();
};

} // namespace Tormelin::Localization
