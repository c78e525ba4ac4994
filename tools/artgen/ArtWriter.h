#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include "tools/artgen/ArtBook.h"

namespace PTQ::Tools {

// Writes chapters' art into folders: the art that ships with the game, and the delivered packs
// with the manifest the pack service reads.
class ArtWriter {
public:
    struct Written {
        std::vector<std::string> textures;
        std::vector<std::string> templates;
        std::uintmax_t bytes = 0;
    };

    // The chapters first..last (catalogue numbers) into folder, beside whatever else is there.
    // Throws std::runtime_error when a file cannot be written or no chapter is in the range.
    static Written WriteChapters(const ArtBook& book, int first, int last, const std::filesystem::path& folder);
    // Every pack the catalogue names, each in a folder of its own name under root (emptied
    // first), then root/manifest.json. Returns what each pack holds, in catalogue order.
    static std::vector<std::pair<std::string, Written>> WritePacks(const ArtBook& book, const std::filesystem::path& root);

    // Each chapter first..last at the four times of day, as "<art>_preview.png": for looking at, not shipped.
    static Written WritePreviews(const ArtBook& book, int first, int last, const std::filesystem::path& folder);

private:
    static void WriteChapter(const ChapterStyle& style, const std::filesystem::path& folder, Written& written);
};

} // namespace PTQ::Tools
