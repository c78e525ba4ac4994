#pragma once
#include <filesystem>
#include <string>
#include <vector>
#include "game/core/LevelCatalogue.h"

namespace PTQ {

// A catalogue of three chapters with 1, 4 and 5 levels in English and Russian (and one chapter
// in Portuguese), a challenge level each, and a short word list per language. Every level is a
// list level whose longer word pays coins.
class CatalogueFolder {
public:
    CatalogueFolder();
    // The same with chapters of the given sizes in English and Russian (at most six chapters:
    // Tutorial, Meadow, Brook, Pines, Harbour, Dunes).
    explicit CatalogueFolder(const std::vector<int>& chapterSizes);
    ~CatalogueFolder();

    LevelCatalogue Load() const { return *LevelCatalogue::Load(root / "catalogue.json"); }
    const std::filesystem::path& Root() const { return root; }

private:
    static std::filesystem::path MakeFolder();
    void Write(const std::string& relative, const std::string& text);
    static std::string Level(const std::string& id, const std::vector<std::string>& words);
    void Language(const std::string& code, const std::vector<int>& chapterSizes, const std::vector<std::string>& words,
                  const std::string& dictionary);

    std::filesystem::path root;
};

} // namespace PTQ
