/*
 * Loads the languages listed in an index file and answers text, font and chapter-name lookups for
 * the one in force. Load builds the collection or gives nothing; ChangeLanguage then records the
 * positions of the language's table and chapter names, and raises the event. Lookups without a
 * language argument start from those positions, the others search by type. A lookup that finds
 * nothing returns a usable fallback, such as the id itself or the default font, so callers need no
 * error path. The translators' operations append to the tables in memory.
 */
#include "game/localization/LocalizationCollection.h"
#include <array>
#include <fstream>
#include <utility>
#include <nlohmann/json.hpp>
#include "engine/core/DataPath.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/core/Debugger.h"

namespace Tormelin::Localization {

namespace {

constexpr std::string_view Tag = "[Localization]";

// Both name lookups scan this table. A language needs a row before Load accepts it in the index,
// and one without a row is reported as "English".
constexpr std::array<std::pair<LanguageType, std::string_view>, 3> languageNames{{
    {LanguageType::English, "English"},
    {LanguageType::Russian, "Russian"},
    {LanguageType::Portuguese, "Portuguese"},
}};

void ReportLoadFailure(const std::filesystem::path& file, std::string_view why) {
    engine::Log::Error(std::string(Tag) + " cannot load " + file.string() + ": " + std::string(why));
}

} // namespace

std::string_view LocalizationCollection::LanguageName(LanguageType language) {
    for (const auto& [type, name] : languageNames) {
        if (type == language) {
            return name;
        }
    }
    return "English";
}

std::optional<LanguageType> LocalizationCollection::ParseLanguageName(std::string_view name) {
    for (const auto& [type, text] : languageNames) {
        if (text == name) {
            return type;
        }
    }
    return std::nullopt;
}

// Each failure returns at once and drops the partly filled collection with its last pointer. An
// empty language list is not a failure: the collection is returned, and the final ChangeLanguage
// logs that English has no table.
std::shared_ptr<LocalizationCollection> LocalizationCollection::Load(const std::filesystem::path& folder) {
    const std::filesystem::path indexFile = folder / "collection.json";
    nlohmann::json index;
    try {
        std::ifstream stream(indexFile, std::ios::binary);
        if (!stream) {
            ReportLoadFailure(indexFile, "the file cannot be opened");
            return nullptr;
        }
        index = engine::JsonText::Parse(stream);
    } catch (const nlohmann::json::exception& error) {
        ReportLoadFailure(indexFile, error.what());
        return nullptr;
    }

    auto collection = std::make_shared<LocalizationCollection>();
    // Missing keys and values of the wrong kind in the index throw from at and get, so this one
    // handler covers the whole loop.
    try {
        for (const nlohmann::json& entry : index.at("languages")) {
            const std::string name = entry.at("language").get<std::string>();
            const std::optional<LanguageType> type = ParseLanguageName(name);
            if (!type) {
                ReportLoadFailure(indexFile, "unknown language \"" + name + "\"");
                return nullptr;
            }
            LanguageClassCollection language{*type, {}};
            // The path comes from the index, so it is resolved against the folder and may be
            // refused. For a folder "data/texts" the first argument is "data".
            const auto table = engine::DataPath::Resolve(folder.parent_path(), folder, entry.at("table").get<std::string>(),
                                                         "[LocalizationCollection]");
            const auto names = engine::DataPath::Resolve(folder.parent_path(), folder,
                                                         entry.at("chapterNames").get<std::string>(),
                                                         "[LocalizationCollection]");
            if (!table || !names) {
                ReportLoadFailure(indexFile, "a table lies outside the data folder");
                return nullptr;
            }
            language.data.jsonFile = *table;
            // No report is added here or after SetupNames, because both have already logged their
            // own failure.
            if (!language.data.ReadFromJson()) {
                return nullptr;
            }
            LocalizedChapterName chapters{*type, {}};
            chapters.chapterName.csvFile = *names;
            if (!chapters.chapterName.SetupNames()) {
                return nullptr;
            }
            // Both lists grow together and only after both files were read, so Load leaves them
            // with the same languages in the same order.
            collection->languageCollections.push_back(std::move(language));
            collection->chapterNames.push_back(std::move(chapters));
        }
    } catch (const nlohmann::json::exception& error) {
        ReportLoadFailure(indexFile, error.what());
        return nullptr;
    }
    // languageType already starts as English, but the two positions are unset until this call. No
    // listener can be attached yet, so the event reaches nobody.
    collection->ChangeLanguage(LanguageType::English);
    return collection;
}

// Positions are kept instead of pointers, so they survive the lists being reallocated. The two
// lists are public and are searched separately; the first match wins. With English, Russian and
// Portuguese loaded in that order, choosing Russian stores 1 in both.
void LocalizationCollection::ChangeLanguage(LanguageType type) {
    languageType = type;
    selectedLanguage.reset();
    for (std::size_t i = 0; i < languageCollections.size(); ++i) {
        if (languageCollections[i]._type == type) {
            selectedLanguage = i;
            break;
        }
    }
    selectedChapterData.reset();
    for (std::size_t i = 0; i < chapterNames.size(); ++i) {
        if (chapterNames[i].language == type) {
            selectedChapterData = i;
            break;
        }
    }
    // The language stays in force even without a table: texts then come back as their ids and
    // fonts as the default.
    if (!selectedLanguage) {
        engine::Log::Error(std::string(Tag) + " no table for " + std::string(LanguageName(type)));
    }
    // Raised last, so a listener that looks up a text or calls Language already gets the new
    // language.
    OnLanguageChanged.Raise();
    Debugger::Log("ChangeLanguage :" + std::string(LanguageName(type)));
}

void LocalizationCollection::UpdateNewWord(std::string_view sourceWord) {
    // Load never fills the master list, so this does nothing until a tool sets it. A known id also
    // returns here, without spreading the master list again.
    if (!defaultWordsData || defaultWordsData->collection.HasWord(sourceWord)) {
        return;
    }
    defaultWordsData->collection.words.push_back({std::string(sourceWord), {}});
    UpdateWordsInLanguages();
}

// Can be repeated freely: ids a language already has are skipped and their translations kept. A
// new id arrives with the master's text, which is empty when UpdateNewWord added it.
void LocalizationCollection::UpdateWordsInLanguages() {
    if (!defaultWordsData) {
        return;
    }
    for (LanguageClassCollection& language : languageCollections) {
        language.data.UpdateWordsList(defaultWordsData->collection.words);
        language.data.UpdateHTPWordsList(defaultWordsData->collection.htpWords);
    }
}

// The pointer leads into languageCollections and holds only until that list changes.
const LocalizeData* LocalizationCollection::DataOf(LanguageType type) const {
    for (const LanguageClassCollection& language : languageCollections) {
        if (language._type == type) {
            return &language.data.collection;
        }
    }
    return nullptr;
}

const LocalizeData* LocalizationCollection::SelectedData() const {
    // The type is compared again because the list is public and may have been reordered since
    // ChangeLanguage. On a mismatch, or with no position stored, the search by type below still
    // finds the table.
    if (selectedLanguage && languageCollections[*selectedLanguage]._type == languageType) {
        return &languageCollections[*selectedLanguage].data.collection;
    }
    return DataOf(languageType);
}

// The member pointer chooses the ordinary or the how-to-play texts, so both share one lookup and
// one fallback. An entry with an empty text counts as found and returns the empty text, not the
// id.
std::string LocalizationCollection::Translate(const std::vector<Translation> LocalizeData::*list,
                                              std::string_view id) const {
    if (const LocalizeData* data = SelectedData()) {
        if (const Translation* entry = LocalizeData::Find(data->*list, id)) {
            return entry->translatedWord;
        }
    }
    Debugger::LogFormat("{0} is not initialized in the localization", id);
    return std::string(id);
}

std::string LocalizationCollection::TranslateThis(std::string_view sourceString) const {
    return Translate(&LocalizeData::words, sourceString);
}

std::string LocalizationCollection::TranslateHTP(std::string_view sourceString) const {
    return Translate(&LocalizeData::htpWords, sourceString);
}

// Goes straight to the given type, so the language in force and the stored positions play no part.
std::string LocalizationCollection::TranslateThis(std::string_view sourceString, LanguageType type) const {
    if (const LocalizeData* data = DataOf(type)) {
        if (const Translation* entry = LocalizeData::Find(data->words, sourceString)) {
            return entry->translatedWord;
        }
    }
    return std::string(sourceString);
}

FontAsset LocalizationCollection::GetFontFile(FontType fontType) const {
    const LocalizeData* data = SelectedData();
    // The default asset, Comfortaa in Regular, stands in when the language has no table. A table
    // that merely lacks this weight falls back to its own first font instead.
    return data != nullptr ? data->GetLocalizedFont(fontType) : FontAsset{};
}

FontAsset LocalizationCollection::GetFontFile(FontType fontType, LanguageType type) const {
    const LocalizeData* data = DataOf(type);
    return data != nullptr ? data->GetLocalizedFont(fontType) : FontAsset{};
}

std::string LocalizationCollection::GetFontMaterial(FontType fontType, FontMaterialType matType) const {
    const LocalizeData* data = SelectedData();
    return data != nullptr ? data->GetLocalizedFontMaterial(fontType, matType) : std::string();
}

std::string LocalizationCollection::GetFontMaterial(FontType fontType, FontMaterialType matType,
                                                    LanguageType type) const {
    const LocalizeData* data = DataOf(type);
    return data != nullptr ? data->GetLocalizedFontMaterial(fontType, matType) : std::string();
}

// Counts from 0: with 3 names, 0 to 2 give a name, while 3 is logged and gives an empty string.
// Another language's name is never substituted.
std::string LocalizationCollection::GetChapterName(std::size_t chapIndex) const {
    if (selectedChapterData) {
        const std::vector<std::string>& names = chapterNames[*selectedChapterData].chapterName.chapterNames;
        if (chapIndex < names.size()) {
            return names[chapIndex];
        }
    }
    engine::Log::Error(std::string(Tag) + " no " + std::string(LanguageName(languageType)) +
                       " name for chapter " + std::to_string(chapIndex));
    return {};
}

} // namespace Tormelin::Localization
