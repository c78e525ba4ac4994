#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>
#include "tools/artgen/ChapterStyle.h"

namespace PTQ::Tools {

// The chapters the art is drawn for: data/art/chapters.json matched with the level catalogue,
// in catalogue order from chapter 1 (the tutorial chapter borrows chapter 1's art).
class ArtBook {
public:
    // Throws std::runtime_error naming the file and the fault when either file is unusable or a
    // chapter of the catalogue has no entry.
    static ArtBook Load(const std::filesystem::path& chaptersFile, const std::filesystem::path& catalogueFile);

    // Lower case, spaces dropped; empty when what is left is not a plain name.
    static std::string ArtName(std::string_view packName);

    const std::vector<ChapterStyle>& Chapters() const { return chapters; }

private:
    std::vector<ChapterStyle> chapters;
};

} // namespace PTQ::Tools
