#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace PTQ {

// An authored text file of the app (a level file or a word list), named like its file without
// the extension. The text is read when asked for, so a catalogue of many files loads fast.
struct TextAsset {
    std::string name;
    std::filesystem::path path;
    // The catalogue names the file but it is not there.
    bool missing = false;

    static TextAsset At(std::filesystem::path path);
    // The file's text; none (and logged) when it cannot be read.
    std::optional<std::string> ReadText() const;
};

} // namespace PTQ
