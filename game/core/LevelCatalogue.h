#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "game/core/LanguageType.h"
#include "game/core/LevelLanguageData.h"
#include "game/core/LevelsCollectionData.h"
#include "game/core/PackInfo.h"
#include "game/core/TextAsset.h"

namespace PTQ {

// The authored chapter catalogue (data/levels/catalogue.json): the chapters in order with
// their names in every language and their art packs, and per language the level files by
// chapter, the challenge level files and the bonus-word list. Build reads the collections of
// one language and numbers its levels; no level file is looked at until that level is used.
class LevelCatalogue {
public:
    using LanguageType = Tormelin::Localization::LanguageType;

    // Reads the catalogue file alone; none (and logged) when it cannot be read.
    // Files named by the catalogue must lie inside the data folder; by default the one that holds
    // the catalogue's folder, as in the shipped layout (data/levels/catalogue.json).
    static std::optional<LevelCatalogue> Load(const std::filesystem::path& catalogueFile,
                                              const std::filesystem::path& dataFolder = {});

    static std::string_view LanguageCode(LanguageType language);
    static std::optional<LanguageType> LanguageFromCode(std::string_view code);

    // Chapters in catalogue order; index 0 is the tutorial chapter.
    std::vector<PackInfo> packInfos;
    PackInfo challengePack;

    // Set by Build: the chapter index of each game level number, the last level number
    // (-1 with no levels) and the language's word list.
    std::vector<int> packLevelMappings;
    int maxLevelNumber = -1;
    std::optional<TextAsset> wordFile;

    // The chapter's authored name in a language; empty when it has none.
    const std::string& ChapterName(std::size_t packIndex, LanguageType language) const;
    const std::string& ChallengePackName(LanguageType language) const;

    // Reads the language's collections and gives every chapter and the challenge chapter its
    // files, names and level objects, numbered across the chapters from 0. A language without
    // files, or whose collection cannot be read, falls back to English. A name refused as
    // outside the data folder is logged and left out of the numbering; a level file that is not
    // there is found when its level is first used, which then is empty.
    void Build(LanguageType language);

    // The language's level files by chapter, read afresh; none when it has none or they
    // cannot be read. English does not stand in.
    std::optional<LevelsCollectionData> ReadLevelFiles(LanguageType language) const;

private:
    using FilesPath = std::optional<std::filesystem::path> LevelLanguageData::*;

    std::optional<LevelsCollectionData> ReadCollection(FilesPath files, LanguageType language) const;
    // The language's collection, or English's (logged) when it has none.
    std::optional<LevelsCollectionData> ReadCollectionOrEnglish(FilesPath files, LanguageType language,
                                                                std::string_view what) const;
    const LevelLanguageData* FilesOf(LanguageType language) const;

    using Names = std::map<LanguageType, std::string>;
    std::vector<Names> chapterNames;
    Names challengeNames;
    std::vector<LevelLanguageData> languageFiles;
    std::filesystem::path dataFolder;
};

} // namespace PTQ
