#include "game/core/LevelCatalogue.h"
#include <array>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/core/DataPath.h"
#include "engine/core/Log.h"
#include "game/core/JsonField.h"

namespace PTQ {

namespace {

using Tormelin::Localization::LanguageType;

constexpr std::string_view kTag = "[LevelCatalogue]";

constexpr std::array<std::pair<LanguageType, std::string_view>, 3> kLanguageCodes{{
    {LanguageType::English, "en"},
    {LanguageType::Russian, "ru"},
    {LanguageType::Portuguese, "pt"},
}};

std::map<LanguageType, std::string> ReadNames(const nlohmann::json& chapter) {
    std::map<LanguageType, std::string> names;
    const auto found = chapter.find("names");
    if (found == chapter.end() || !found->is_object()) {
        return names;
    }
    for (const auto& [code, name] : found->items()) {
        const auto language = LevelCatalogue::LanguageFromCode(code);
        if (language && name.is_string()) {
            names[*language] = name.get<std::string>();
        }
    }
    return names;
}

PackInfo ReadPack(const nlohmann::json& chapter) {
    PackInfo pack;
    JsonField::Read(chapter, "packName", pack.packName);
    JsonField::Read(chapter, "assetBundleName", pack.assetBundleName);
    JsonField::Read(chapter, "bundleURL", pack.bundleURL);
    JsonField::Read(chapter, "androidBundleURL", pack.androidBundleURL);
    return pack;
}

// One language's collection named by key ("levels", "challenges"), relative to the catalogue.
void ReadCollection(const nlohmann::json& entry, const char* key, const std::filesystem::path& folder,
                    const std::filesystem::path& dataFolder, LanguageType language, std::vector<LevelLanguageData>& into) {
    std::string relative;
    JsonField::Read(entry, key, relative);
    if (relative.empty()) {
        return;
    }
    const std::optional<std::filesystem::path> file = engine::DataPath::Resolve(dataFolder, folder, relative, kTag);
    if (!file) {
        return;
    }
    auto collection = LevelsCollectionData::Load(*file, dataFolder);
    if (!collection) {
        return;
    }
    for (std::size_t chapter = 0; chapter < collection->chapters.size(); ++chapter) {
        for (const TextAsset& file : collection->chapters[chapter].levelFiles) {
            if (file.missing) {
                engine::Log::Error(fmt::format("[LevelCatalogue] {} names {}, which is not there",
                                               relative, file.path.string()));
            }
        }
    }
    into.push_back({language, std::move(*collection)});
}

void ReadDictionary(const nlohmann::json& entry, const std::filesystem::path& folder,
                    const std::filesystem::path& dataFolder, LanguageType language, std::vector<LevelLanguageData>& into) {
    std::string relative;
    JsonField::Read(entry, "dictionary", relative);
    if (relative.empty()) {
        return;
    }
    const std::optional<std::filesystem::path> path = engine::DataPath::Resolve(dataFolder, folder, relative, kTag);
    if (!path) {
        return;
    }
    LevelLanguageData words{language, {}};
    TextAsset file = TextAsset::At(*path);
    if (file.missing) {
        engine::Log::Error(fmt::format("[LevelCatalogue] The word list {} is not there", file.path.string()));
    }
    words.levels.chapters.push_back({{std::move(file)}});
    into.push_back(std::move(words));
}

} // namespace

std::string_view LevelCatalogue::LanguageCode(LanguageType language) {
    for (const auto& [type, code] : kLanguageCodes) {
        if (type == language) {
            return code;
        }
    }
    return "en";
}

std::optional<LevelCatalogue::LanguageType> LevelCatalogue::LanguageFromCode(std::string_view code) {
    for (const auto& [type, known] : kLanguageCodes) {
        if (known == code) {
            return type;
        }
    }
    return std::nullopt;
}

std::optional<LevelCatalogue> LevelCatalogue::Load(const std::filesystem::path& catalogueFile,
                                                   const std::filesystem::path& dataFolder) {
    const std::optional<std::string> text = TextAsset::At(catalogueFile).ReadText();
    if (!text) {
        return std::nullopt;
    }
    const nlohmann::json node = nlohmann::json::parse(*text, nullptr, false);
    if (!node.is_object() || !node.contains("chapters") || !node["chapters"].is_array()) {
        engine::Log::Error(fmt::format("[LevelCatalogue] {} has no \"chapters\" list", catalogueFile.string()));
        return std::nullopt;
    }
    LevelCatalogue catalogue;
    for (const nlohmann::json& chapter : node["chapters"]) {
        catalogue.packInfos.push_back(ReadPack(chapter));
        catalogue.chapterNames.push_back(ReadNames(chapter));
    }
    if (const auto challenge = node.find("challengePack"); challenge != node.end() && challenge->is_object()) {
        catalogue.challengePack = ReadPack(*challenge);
        catalogue.challengeNames = ReadNames(*challenge);
    }
    const std::filesystem::path folder = catalogueFile.parent_path();
    const std::filesystem::path data = dataFolder.empty() ? folder.parent_path() : dataFolder;
    for (const nlohmann::json& entry : node.value("languages", nlohmann::json::array())) {
        std::string code;
        JsonField::Read(entry, "language", code);
        const auto language = LanguageFromCode(code);
        if (!language) {
            engine::Log::Error(fmt::format("[LevelCatalogue] Unknown language \"{}\" in {}", code, catalogueFile.string()));
            continue;
        }
        ReadCollection(entry, "levels", folder, data, *language, catalogue.levelFiles);
        ReadCollection(entry, "challenges", folder, data, *language, catalogue.challengeLevelFiles);
        ReadDictionary(entry, folder, data, *language, catalogue.wordLibraries);
    }
    return catalogue;
}

const std::string& LevelCatalogue::ChapterName(std::size_t packIndex, LanguageType language) const {
    static const std::string none;
    if (packIndex >= chapterNames.size()) {
        return none;
    }
    const auto found = chapterNames[packIndex].find(language);
    return found == chapterNames[packIndex].end() ? none : found->second;
}

const std::string& LevelCatalogue::ChallengePackName(LanguageType language) const {
    static const std::string none;
    const auto found = challengeNames.find(language);
    return found == challengeNames.end() ? none : found->second;
}

const LevelLanguageData* LevelCatalogue::FilesOf(const std::vector<LevelLanguageData>& list, LanguageType language,
                                                 std::string_view what) const {
    const LevelLanguageData* english = nullptr;
    for (const LevelLanguageData& entry : list) {
        if (entry.language == language) {
            return &entry;
        }
        if (entry.language == LanguageType::English && !english) {
            english = &entry;
        }
    }
    engine::Log::Error(fmt::format("[LevelCatalogue] No {} for \"{}\"{}", what, LanguageCode(language),
                                   english ? "; using English" : ""));
    return english;
}

void LevelCatalogue::Build(LanguageType language) {
    const std::string code(LanguageCode(language));
    if (const LevelLanguageData* files = FilesOf(levelFiles, language, "level files")) {
        const auto& chapters = files->levels.chapters;
        for (std::size_t i = 0; i < packInfos.size() && i < chapters.size(); ++i) {
            packInfos[i].levelFiles = chapters[i].levelFiles;
        }
    }
    const LevelLanguageData* challenges = FilesOf(challengeLevelFiles, language, "challenge levels");
    challengePack.levelFiles = challenges && !challenges->levels.chapters.empty()
                                   ? challenges->levels.chapters[0].levelFiles
                                   : std::vector<TextAsset>{};
    challengePack.displayName = ChallengePackName(language);
    const LevelLanguageData* words = FilesOf(wordLibraries, language, "word list");
    wordFile.reset();
    if (words && !words->levels.chapters.empty() && !words->levels.chapters[0].levelFiles.empty()) {
        wordFile = words->levels.chapters[0].levelFiles[0];
    }

    packLevelMappings.clear();
    int gameLevelNumber = 0;
    for (std::size_t p = 0; p < packInfos.size(); ++p) {
        PackInfo& pack = packInfos[p];
        pack.SetPackNumber(static_cast<int>(p));
        pack.displayName = ChapterName(p, language);
        std::vector<LevelData> levels;
        levels.reserve(pack.levelFiles.size());
        for (std::size_t i = 0; i < pack.levelFiles.size(); ++i) {
            const TextAsset& file = pack.levelFiles[i];
            if (file.missing) {
                engine::Log::Error("Null level file in pack: " + pack.packName);
                continue;
            }
            LevelData& level = levels.emplace_back(LevelData::FromFile(file.path, code));
            level.SetPackIndex(static_cast<int>(p));
            level.SetLevelIndex(static_cast<int>(levels.size() - 1));
            level.SetGameLevelNumber(gameLevelNumber++);
            level.SetPackLevelNumber(static_cast<int>(levels.size()));
            packLevelMappings.push_back(static_cast<int>(p));
        }
        pack.SetLevelDatas(std::move(levels));
    }

    std::vector<LevelData> challengeLevels;
    for (const TextAsset& file : challengePack.levelFiles) {
        if (file.missing) {
            engine::Log::Error("Null level file in pack: " + challengePack.packName);
            continue;
        }
        LevelData& level = challengeLevels.emplace_back(LevelData::FromFile(file.path, code));
        level.SetLevelIndex(static_cast<int>(challengeLevels.size() - 1));
    }
    challengePack.SetLevelDatas(std::move(challengeLevels));
    maxLevelNumber = gameLevelNumber - 1;
}

} // namespace PTQ
