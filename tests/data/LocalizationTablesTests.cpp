// Checks the localization tables the game ships: every text in every language, alike in shape.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "game/core/LevelCatalogue.h"
#include "game/localization/LocalizationCollection.h"
#include "tests/TestDataDir.h"

namespace Tormelin::Localization {
namespace {

std::filesystem::path LocalizationDir() {
    return DataDir() / "localization";
}

// Every "{0}" or "{1:D2}" of a text.
std::multiset<std::string> Placeholders(const std::string& text) {
    // A multiset ignores order but counts repeats, so "{0} of {1}" matches "{1} / {0}" in another
    // language, while "{0} {0}" does not match a single "{0}".
    std::multiset<std::string> found;
    // The search resumes one character after the opening brace, not after the closing one, so a
    // brace inside another pair is still looked at: in "{a{0}}" the first pass sees "a{0" and
    // drops it, the second starts at index 2 and finds "{0}".
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos) {
            break;
        }
        const std::string inside = text.substr(open + 1, close - open - 1);
        // A leading digit marks a placeholder; other text in braces is left out. The cast is
        // needed because isdigit is undefined for negative values, which the bytes of Cyrillic or
        // accented letters become where char is signed.
        if (!inside.empty() && std::isdigit(static_cast<unsigned char>(inside.front()))) {
            found.insert(text.substr(open, close - open + 1));
        }
    }
    return found;
}

class LocalizationTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        collection = LocalizationCollection::Load(LocalizationDir());
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use the collection
        // without checking it for null again.
        ASSERT_NE(collection, nullptr);
    }

    // Text id -> language -> text, for the texts or the how-to-play pages.
    std::map<std::string, std::map<LanguageType, std::string>> ById(const std::vector<Translation> LocalizeData::*list) {
        std::map<std::string, std::map<LanguageType, std::string>> texts;
        for (const LanguageClassCollection& language : collection->languageCollections) {
            for (const Translation& entry : language.data.collection.*list) {
                // emplace keeps the first text when an id comes twice in one table; the repeat
                // itself is reported by NoIdIsAuthoredTwiceInOneTable.
                texts[entry.id].emplace(language._type, entry.translatedWord);
            }
        }
        return texts;
    }

    // Walks the union of the ids of all tables, so an id absent from one language is noticed
    // whichever language that is. The member pointer chooses which list of LocalizeData is
    // checked.
    void ExpectEveryIdInEveryLanguageWithTheSamePlaceholders(const std::vector<Translation> LocalizeData::*list) {
        for (const auto& [id, texts] : ById(list)) {
            // The first language is the yardstick for placeholders. This body runs only when some
            // table held an entry, so front() has an element here.
            const LanguageClassCollection& first = collection->languageCollections.front();
            for (const LanguageClassCollection& language : collection->languageCollections) {
                const auto text = texts.find(language._type);
                if (text == texts.end()) {
                    // The failure is not fatal, so one run lists all the gaps of all the languages
                    // instead of stopping at the first.
                    ADD_FAILURE() << "\"" << id << "\" is missing in " << language.data.collection.language;
                    continue;
                }
                EXPECT_FALSE(text->second.empty()) << "\"" << id << "\" is empty in " << language.data.collection.language;
                const auto reference = texts.find(first._type);
                // When the first language lacks the id, that gap is reported on its own turn of
                // the loop, and the others have nothing to be compared with.
                if (reference != texts.end()) {
                    EXPECT_EQ(Placeholders(text->second), Placeholders(reference->second))
                        << "\"" << id << "\" in " << language.data.collection.language << ": \"" << text->second
                        << "\" against \"" << reference->second << "\"";
                }
            }
        }
    }

    std::shared_ptr<LocalizationCollection> collection;
};

TEST_F(LocalizationTablesTest, EveryLanguageOfTheGameHasItsTableInOrder) {
    // The vectors are compared element by element, so a swapped, missing or additional language
    // fails as well as a wrong one.
    const std::vector<LanguageType> expected = {LanguageType::English, LanguageType::Russian, LanguageType::Portuguese};
    std::vector<LanguageType> found;
    for (const LanguageClassCollection& language : collection->languageCollections) {
        found.push_back(language._type);
        EXPECT_EQ(language.data.collection.language, LocalizationCollection::LanguageName(language._type));
    }
    EXPECT_EQ(found, expected);
}

TEST_F(LocalizationTablesTest, EveryTextIsInEveryLanguageWithMatchingPlaceholders) {
    ExpectEveryIdInEveryLanguageWithTheSamePlaceholders(&LocalizeData::words);
}

TEST_F(LocalizationTablesTest, EveryHowToPlayPageIsInEveryLanguageWithMatchingPlaceholders) {
    ExpectEveryIdInEveryLanguageWithTheSamePlaceholders(&LocalizeData::htpWords);
}

TEST_F(LocalizationTablesTest, NoIdIsAuthoredTwiceInOneTable) {
    for (const LanguageClassCollection& language : collection->languageCollections) {
        for (const auto* list : {&language.data.collection.words, &language.data.collection.htpWords}) {
            // Each list gets a fresh set: an id may stand in both the words and the how-to-play
            // pages, but not twice in either.
            std::set<std::string> seen;
            for (const Translation& entry : *list) {
                EXPECT_TRUE(seen.insert(entry.id).second)
                    << "\"" << entry.id << "\" twice in " << language.data.collection.language;
            }
        }
    }
}

TEST_F(LocalizationTablesTest, EveryFontTypeHasItsFontAndBothLooksInEveryLanguage) {
    for (const LanguageClassCollection& language : collection->languageCollections) {
        for (const FontType type : {FontType::Black, FontType::Bold, FontType::Regular, FontType::Medium, FontType::Thin}) {
            // Being a set, it counts a look listed twice once. A font type without an entry leaves
            // it empty, and 0 against 2 fails the test.
            std::set<FontMaterialType> looks;
            for (const LocalizeFontsData& font : language.data.collection.localizedFonts) {
                if (font.fontType == type) {
                    for (const LocalizeFontMatData& look : font.fontMats) {
                        looks.insert(look.matType);
                    }
                    // The first entry of the type decides; looks on a later entry of the same type
                    // do not make up for one it lacks.
                    break;
                }
            }
            EXPECT_EQ(looks.size(), 2u) << FontTypeName(type) << " in " << language.data.collection.language;
        }
    }
}

TEST_F(LocalizationTablesTest, EveryLanguageNamesEveryChapter) {
    // The first language's count is the measure for the others; whether the number itself is right
    // is settled against the level catalogue in the next test.
    const std::size_t chapters = collection->chapterNames.front().chapterName.chapterNames.size();
    for (const auto& language : collection->chapterNames) {
        EXPECT_EQ(language.chapterName.chapterNames.size(), chapters)
            << LocalizationCollection::LanguageName(language.language);
        for (const std::string& name : language.chapterName.chapterNames) {
            EXPECT_FALSE(name.empty()) << LocalizationCollection::LanguageName(language.language);
        }
    }
}

TEST_F(LocalizationTablesTest, ChapterNamesAgreeWithTheLevelCatalogue) {
    const std::optional<PTQ::LevelCatalogue> catalogue = PTQ::LevelCatalogue::Load(DataDir() / "levels" / "catalogue.json");
    ASSERT_TRUE(catalogue.has_value());
    for (const auto& language : collection->chapterNames) {
        const std::vector<std::string>& names = language.chapterName.chapterNames;
        // Fatal, because the loop below uses the index of a name for the catalogue's chapter too,
        // and differing lengths would pair names with chapters that do not exist.
        ASSERT_EQ(names.size(), catalogue->packInfos.size()) << LocalizationCollection::LanguageName(language.language);
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(names[i], catalogue->ChapterName(i, language.language))
                << "chapter " << i << " in " << LocalizationCollection::LanguageName(language.language);
        }
    }
}

} // namespace
} // namespace Tormelin::Localization
