#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace PTQ {

// An authored text file of the app (a level file or a word list), named like its file without
// the extension. Nothing touches the file until its text is asked for, so a catalogue of many
// files loads fast; a file that is not there is found then.
struct TextAsset {
    std::string name;
    std::filesystem::path path;
    // The catalogue names a file it may not read (outside the data folder).
    bool missing = false;

    static TextAsset At(std::filesystem::path path);
    // The file's text; none (and logged) when it cannot be read.
    std::optional<std::string> ReadText() const;
};

} // namespace PTQ
