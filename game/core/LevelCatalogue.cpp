#include "game/core/LevelCatalogue.h"
#include <array>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/core/DataPath.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/core/JsonField.h"

namespace PTQ {

namespace {

using Tormelin::Localization::LanguageType;

constexpr std::string_view kTag = "[LevelCatalogue]";

// Both code lookups search this table. A language missing here would be given the code "en", and
// catalogue entries under its own code would be skipped.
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
    // Unknown codes and names that are not strings are passed over without a log entry, so the
    // rest of the names still load.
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

// The file a language entry names under key, relative to the catalogue; only its name is judged.
std::optional<std::filesystem::path> NamedFile(const nlohmann::json& entry, const char* key,
                                               const std::filesystem::path& folder, const std::filesystem::path& dataFolder) {
    std::string relative;
    JsonField::Read(entry, key, relative);
    // Missing, mistyped and empty members all end up as the empty string, meaning the language
    // offers no such file.
    if (relative.empty()) {
        return std::nullopt;
    }
    return engine::DataPath::Resolve(dataFolder, folder, relative, kTag);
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

// Codes match exactly, so "EN" or "pt-BR" gives no language.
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
    const nlohmann::json node = engine::JsonText::ParseOrDiscarded(*text);
    if (!node.is_object() || !node.contains("chapters") || !node["chapters"].is_array()) {
        engine::Log::Error(fmt::format("[LevelCatalogue] {} has no \"chapters\" list", catalogueFile.string()));
        return std::nullopt;
    }
    LevelCatalogue catalogue;
    for (const nlohmann::json& chapter : node["chapters"]) {
        // Both lists grow together, so a pack index also selects its names, even for a chapter
        // that is not an object.
        catalogue.packInfos.push_back(ReadPack(chapter));
        catalogue.chapterNames.push_back(ReadNames(chapter));
    }
    if (const auto challenge = node.find("challengePack"); challenge != node.end() && challenge->is_object()) {
        catalogue.challengePack = ReadPack(*challenge);
        catalogue.challengeNames = ReadNames(*challenge);
    }
    const std::filesystem::path folder = catalogueFile.parent_path();
    // Settled before the language loop, which resolves each file name against it.
    catalogue.dataFolder = dataFolder.empty() ? folder.parent_path() : dataFolder;
    for (const nlohmann::json& entry : node.value("languages", nlohmann::json::array())) {
        std::string code;
        JsonField::Read(entry, "language", code);
        const auto language = LanguageFromCode(code);
        if (!language) {
            engine::Log::Error(fmt::format("[LevelCatalogue] Unknown language \"{}\" in {}", code, catalogueFile.string()));
            continue;
        }
        catalogue.languageFiles.push_back({*language, NamedFile(entry, "levels", folder, catalogue.dataFolder),
                                           NamedFile(entry, "challenges", folder, catalogue.dataFolder),
                                           NamedFile(entry, "dictionary", folder, catalogue.dataFolder)});
    }
    return catalogue;
}

const std::string& LevelCatalogue::ChapterName(std::size_t packIndex, LanguageType language) const {
    // A shared empty string, so the returned reference stays valid when there is no such chapter
    // or name.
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

std::optional<LevelsCollectionData> LevelCatalogue::ReadLevelFiles(LanguageType language) const {
    return ReadCollection(&LevelLanguageData::levels, language);
}

// The first entry for a language wins. The pointer leads into languageFiles, which only Load
// fills.
const LevelLanguageData* LevelCatalogue::FilesOf(LanguageType language) const {
    for (const LevelLanguageData& files : languageFiles) {
        if (files.language == language) {
            return &files;
        }
    }
    return nullptr;
}

std::optional<LevelsCollectionData> LevelCatalogue::ReadCollection(FilesPath files, LanguageType language) const {
    const LevelLanguageData* named = FilesOf(language);
    // files picks the levels or challenges path, so one body serves both; a missing entry or path
    // gives none without logging.
    if (!named || !(named->*files)) {
        return std::nullopt;
    }
    return LevelsCollectionData::Load(*(named->*files), dataFolder);
}

std::optional<LevelsCollectionData> LevelCatalogue::ReadCollectionOrEnglish(FilesPath files, LanguageType language,
                                                                            std::string_view what) const {
    std::optional<LevelsCollectionData> collection = ReadCollection(files, language);
    if (collection) {
        return collection;
    }
    // English is not tried a second time when it was the language that failed.
    if (language != LanguageType::English) {
        collection = ReadCollection(files, LanguageType::English);
    }
    engine::Log::Error(fmt::format("[LevelCatalogue] No {} for \"{}\"{}", what, LanguageCode(language),
                                   collection ? "; using English" : ""));
    return collection;
}

void LevelCatalogue::Build(LanguageType language) {
    const std::string code(LanguageCode(language));
    if (auto levels = ReadCollectionOrEnglish(&LevelLanguageData::levels, language, "level files")) {
        for (std::size_t i = 0; i < packInfos.size() && i < levels->chapters.size(); ++i) {
            packInfos[i].levelFiles = std::move(levels->chapters[i].levelFiles);
        }
    }
    auto challenges = ReadCollectionOrEnglish(&LevelLanguageData::challenges, language, "challenge levels");
    // Only the first chapter of the challenge collection is used. Without one the list is emptied,
    // so files from an earlier Build do not linger.
    challengePack.levelFiles = challenges && !challenges->chapters.empty() ? std::move(challenges->chapters[0].levelFiles)
                                                                          : std::vector<TextAsset>{};
    challengePack.displayName = ChallengePackName(language);
    // Cleared first, so that a language with no word list anywhere does not keep the previous one.
    wordFile.reset();
    const LevelLanguageData* words = FilesOf(language);
    if (!words || !words->wordList) {
        const LevelLanguageData* english = FilesOf(LanguageType::English);
        // Null when English has no list either, which also covers English being the requested
        // language.
        words = english && english->wordList ? english : nullptr;
        engine::Log::Error(fmt::format("[LevelCatalogue] No word list for \"{}\"{}", code, words ? "; using English" : ""));
    }
    if (words) {
        wordFile = TextAsset::At(*words->wordList);
    }

    // Emptied because the loop appends one entry per level. Packs of 2 and 3 files give {0, 0, 1,
    // 1, 1} and maxLevelNumber 4; the first level of the second pack gets game number 2, level
    // index 0 and pack level number 1.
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
                // Skipped before any number is given out, so numbering has no gaps: with the
                // second of three files missing, the third gets level index 1 and pack level
                // number 2.
                continue;
            }
            LevelData& level = levels.emplace_back(LevelData::FromFile(file.path, code));
            level.SetPackIndex(static_cast<int>(p));
            // levels already holds this one, so its index is the size minus one, while the pack
            // level number, counted from 1, is the size.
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
        // Challenge levels get an index but no game number, so they leave packLevelMappings and
        // maxLevelNumber unchanged.
        level.SetLevelIndex(static_cast<int>(challengeLevels.size() - 1));
    }
    challengePack.SetLevelDatas(std::move(challengeLevels));
    maxLevelNumber = gameLevelNumber - 1;
}

} // namespace PTQ
