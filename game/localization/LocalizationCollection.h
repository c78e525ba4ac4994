#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "game/core/LanguageType.h"
#include "game/core/MulticastEvent.h"
#include "game/localization/ChapterNameLocalization.h"
#include "game/localization/FontAsset.h"
#include "game/localization/FontMaterialType.h"
#include "game/localization/FontType.h"
#include "game/localization/LanguageClassCollection.h"

namespace Tormelin::Localization {

// Every language's tables and chapter names, and the language in force. The localization
// handler is the one game component that changes the language; everything that shows text
// reads it here. Main thread only.
class LocalizationCollection {
public:
    struct LocalizedChapterName {
        LanguageType language = LanguageType::English;
        ChapterNameLocalization chapterName;
    };

    LocalizationCollection() = default;
    LocalizationCollection(const LocalizationCollection&) = delete;
    LocalizationCollection& operator=(const LocalizationCollection&) = delete;

    // Reads <folder>/collection.json and the tables and chapter-name files it names; nullptr
    // (logged) when any of them cannot be read, so a broken table is never half used.
    static std::shared_ptr<LocalizationCollection> Load(const std::filesystem::path& folder);

    static std::string_view LanguageName(LanguageType language);
    static std::optional<LanguageType> ParseLanguageName(std::string_view name);

    // Makes the language the one in force and tells the listeners.
    void ChangeLanguage(LanguageType type);
    void EditorLanguageChange() { ChangeLanguage(LanguageType::English); }
    LanguageType Language() const { return languageType; }

    // The text of the id in the language in force; the id itself (logged) when it is missing.
    std::string TranslateThis(std::string_view sourceString) const;
    // The same over the how-to-play texts.
    std::string TranslateHTP(std::string_view sourceString) const;
    // The text of the id in the given language; the id itself, unlogged, when it is missing.
    std::string TranslateThis(std::string_view sourceString, LanguageType type) const;

    FontAsset GetFontFile(FontType fontType) const;
    FontAsset GetFontFile(FontType fontType, LanguageType type) const;
    // The theme shadow of the look; empty for none.
    std::string GetFontMaterial(FontType fontType, FontMaterialType matType) const;
    std::string GetFontMaterial(FontType fontType, FontMaterialType matType, LanguageType type) const;

    // The chapter's name in the language in force; empty (logged) beyond the authored names.
    std::string GetChapterName(std::size_t chapIndex) const;

    // Translators' tools: a new id goes into the master list with an empty text, and then every
    // language gets the master ids (texts and how-to-play texts) it lacks.
    void UpdateNewWord(std::string_view sourceWord);
    void UpdateWordsInLanguages();

    std::vector<LanguageClassCollection> languageCollections;
    // The master list of text ids, for the translators' tools; the game never reads it.
    std::optional<LanguageData> defaultWordsData;
    std::vector<LocalizedChapterName> chapterNames;
    // Raised after every change of language, the same language again included.
    PTQ::MulticastEvent<> OnLanguageChanged;

private:
    // The table of the language in force, as the selected entry or found again by type.
    const LocalizeData* SelectedData() const;
    const LocalizeData* DataOf(LanguageType type) const;
    std::string Translate(const std::vector<Translation> LocalizeData::*list, std::string_view id) const;

    LanguageType languageType = LanguageType::English;
    std::optional<std::size_t> selectedLanguage;
    std::optional<std::size_t> selectedChapterData;
};

} // namespace Tormelin::Localization
