#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "game/core/LanguageType.h"
#include "game/core/LevelLanguageData.h"
#include "game/core/PackInfo.h"
#include "game/core/TextAsset.h"

namespace PTQ {

// The authored chapter catalogue (data/levels/catalogue.json): the chapters in order with
// their names in every language and their art packs, and per language the level files by
// chapter, the challenge level files and the bonus-word list. Build numbers the levels of
// one language; level files are only read and parsed when a level is first used.
class LevelCatalogue {
public:
    using LanguageType = Tormelin::Localization::LanguageType;

    // Reads the catalogue file and the collections it names; none (and logged) when the
    // catalogue itself cannot be read. A named level file that is absent is logged and kept
    // as missing, so Build can say which chapter lacks it.
    // Files named by the catalogue must lie inside the data folder; by default the one that holds
    // the catalogue's folder, as in the shipped layout (data/levels/catalogue.json).
    static std::optional<LevelCatalogue> Load(const std::filesystem::path& catalogueFile,
                                              const std::filesystem::path& dataFolder = {});

    static std::string_view LanguageCode(LanguageType language);
    static std::optional<LanguageType> LanguageFromCode(std::string_view code);

    // Chapters in catalogue order; index 0 is the tutorial chapter.
    std::vector<PackInfo> packInfos;
    PackInfo challengePack;
    std::vector<LevelLanguageData> levelFiles;
    std::vector<LevelLanguageData> challengeLevelFiles;
    std::vector<LevelLanguageData> wordLibraries;

    // Set by Build: the chapter index of each game level number, the last level number
    // (-1 with no levels) and the language's word list.
    std::vector<int> packLevelMappings;
    int maxLevelNumber = -1;
    std::optional<TextAsset> wordFile;

    // The chapter's authored name in a language; empty when it has none.
    const std::string& ChapterName(std::size_t packIndex, LanguageType language) const;
    const std::string& ChallengePackName(LanguageType language) const;

    // Gives every chapter and the challenge chapter the language's files, names and level
    // objects, numbered across the chapters from 0. A language without files falls back to
    // English. Missing level files are logged and left out of the numbering.
    void Build(LanguageType language);

private:
    const LevelLanguageData* FilesOf(const std::vector<LevelLanguageData>& list, LanguageType language,
                                     std::string_view what) const;

    using Names = std::map<LanguageType, std::string>;
    std::vector<Names> chapterNames;
    Names challengeNames;
};

} // namespace PTQ
