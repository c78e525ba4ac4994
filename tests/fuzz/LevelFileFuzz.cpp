// Level files, chapter collections and the chapter catalogue, as the game reads them from data/levels.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include "game/core/LevelCatalogue.h"
#include "game/core/LevelData.h"
#include "game/core/LevelsCollectionData.h"
#include "game/core/PackInfo.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

using Tormelin::Localization::LanguageType;

constexpr int kMostCells = 40;

// Everything the board and the judge ask of a level, so a word off the board or a bad cell shows.
void ReadLevel(const PTQ::LevelData& level) {
    level.IsValidLevel();
    level.Id();
    level.LevelType();
    level.Letters();
    for (const PTQ::WordData& word : level.Words()) {
        level.GetLevelWordData(word.Word());
    }
    // One cell round the board is enough to catch an off-by-one; the cap keeps a huge board quick.
    const int rows = std::min(level.BoardRows(), kMostCells);
    const int cols = std::min(level.BoardCols(), kMostCells);
    for (int row = -1; row <= rows; ++row) {
        for (int col = -1; col <= cols; ++col) {
            int letterIndex = 0;
            level.GetLevelWordData(row, col, letterIndex);
            level.GetLevelWordData(true, row, col);
            level.GetLevelWordData(false, row, col);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzScratch& scratch = FuzzScratch::Get();
    static constexpr std::array kLanguages = {"en", "ru", "pt"};
    const std::string text(reinterpret_cast<const char*>(data), size);

    ReadLevel(PTQ::LevelData(text, kLanguages[size % kLanguages.size()]));

    // As a collection and as a catalogue, in a data folder of their own: the files they name are
    // looked up (and mostly missing) inside it.
    const std::filesystem::path dataFolder = scratch.Fresh("data");
    const std::filesystem::path collection = scratch.Write("data/levels/en/levels.json", text);
    if (auto read = PTQ::LevelsCollectionData::Load(collection, dataFolder)) {
        read->CheckLevelFiles();
        read->CalculateFiles();
    }
    const std::filesystem::path catalogueFile = scratch.Write("data/levels/catalogue.json", text);
    if (auto catalogue = PTQ::LevelCatalogue::Load(catalogueFile)) {
        for (LanguageType language : {LanguageType::English, LanguageType::Russian, LanguageType::Portuguese}) {
            catalogue->Build(language);
            for (std::size_t pack = 0; pack < catalogue->packInfos.size(); ++pack) {
                catalogue->ChapterName(pack, language);
                for (const PTQ::LevelData& level : catalogue->packInfos[pack].LevelDatas()) {
                    ReadLevel(level);
                }
            }
            catalogue->ChallengePackName(language);
        }
    }
    return 0;
}
