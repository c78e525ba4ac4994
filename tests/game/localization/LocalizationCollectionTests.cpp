/*
 * Checks how translation tables are looked up, switched, edited, imported and exported. The lookup
 * tests build a two-language collection in memory through TwoLanguages, so their expected texts
 * stand beside the assertions and need no data files. Tests that touch the disk work in a folder
 * from TempFolder and remove it as their last step. Much of the behaviour shows only in the log,
 * so a LogCapture has to exist before the call whose message is checked. The last test reads the
 * authored tables and needs GLYPHSTEAD_DATA_DIR in the environment.
 */
#include "game/localization/LocalizationCollection.h"
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "game/localization/LanguageData.h"

namespace Tormelin::Localization {
namespace {

// Builds one language table in memory. The how-to-play page text is made from the language name,
// for example "English page", so a test can tell from the text alone which table answered. Only
// the weight of the bold font differs between languages.
LanguageClassCollection Language(LanguageType type, std::string name, std::vector<Translation> words,
                                 engine::FontWeight boldWeight) {
    LanguageClassCollection language;
    language._type = type;
    language.data.collection.language = std::move(name);
    language.data.collection.words = std::move(words);
    // The name is read back from the table because the parameter has already been moved from.
    language.data.collection.htpWords = {{"htp_page_1", language.data.collection.language + " page"}};
    // The gaps here are deliberate inputs for the fallback test: there is no Thin font, and only
    // Bold has a DropShadow look. Regular stands first, so it is the font that a missing type
    // falls back to.
    language.data.collection.localizedFonts = {
        {FontType::Regular, {"Comfortaa", engine::FontWeight::Regular}, {{FontMaterialType::Normal, ""}}},
        {FontType::Bold, {"Comfortaa", boldWeight},
         {{FontMaterialType::Normal, ""}, {FontMaterialType::DropShadow, "text"}}},
    };
    return language;
}

// English and Russian tables; the Russian one lacks "only_english" and sets bold text lighter.
std::shared_ptr<LocalizationCollection> TwoLanguages() {
    auto collection = std::make_shared<LocalizationCollection>();
    // "play" is listed twice with different texts, so a lookup that took the last match would
    // return "Second" and be noticed.
    collection->languageCollections.push_back(Language(
        LanguageType::English, "English", {{"play", "Play"}, {"only_english", "Only here"}, {"play", "Second"}},
        engine::FontWeight::Bold));
    collection->languageCollections.push_back(
        Language(LanguageType::Russian, "Russian", {{"play", "Играть"}}, engine::FontWeight::Medium));
    // Two names for each language make 0 and 1 the valid chapter indexes, and 2 the first one past
    // the end.
    collection->chapterNames.push_back({LanguageType::English, {{"Tutorial", "Seaside"}, {}}});
    collection->chapterNames.push_back({LanguageType::Russian, {{"Обучение", "Побережье"}, {}}});
    // This already raises a language change, so a test that counts changes must subscribe after
    // the collection is returned.
    collection->ChangeLanguage(LanguageType::English);
    return collection;
}

// A listener that only counts its calls. It carries its own Lifetime and hands out a token from
// it, which is what lets it be given to an event together with a member function.
struct Counter {
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnChanged() { ++count; }
    engine::Lifetime life;
    int count = 0;
};

// Makes a new empty folder and leaves its removal to the caller. The process id keeps test
// programs running side by side apart, and the counter keeps calls within one process apart:
// process 4242 gets names ending in 4242-0, then 4242-1.
std::filesystem::path TempFolder() {
    static std::atomic<int> counter{0};
    auto path = std::filesystem::temp_directory_path() /
                ("glyphstead-localization-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path);
    return path;
}

TEST(LocalizationCollectionTest, LooksTextsUpExactlyInTheLanguageInForce) {
    struct Case {
        LanguageType language;
        std::string id;
        std::string expected;
        bool logsMissing;
    };
    const std::vector<Case> cases = {
        {LanguageType::English, "play", "Play", false},
        {LanguageType::English, "Play", "Play", true},  // letter case differs: not found, the id shows
        {LanguageType::English, "PLAY", "PLAY", true},
        {LanguageType::Russian, "play", "Играть", false},
        {LanguageType::Russian, "only_english", "only_english", true},
    };
    auto collection = TwoLanguages();
    for (const Case& entry : cases) {
        collection->ChangeLanguage(entry.language);
        // A new capture for each row, made after the language change, so a missing-id message from
        // an earlier row cannot satisfy a later one.
        engine::LogCapture log;
        EXPECT_EQ(collection->TranslateThis(entry.id), entry.expected) << entry.id;
        EXPECT_EQ(log.Contains(entry.id + " is not initialized in the localization"), entry.logsMissing) << entry.id;
    }
}

// TwoLanguages stores "Play" and later "Second" under the same id. The order of the table decides,
// so reordering entries that share an id changes what players read.
TEST(LocalizationCollectionTest, TheFirstOfTwoEntriesWithOneIdWins) {
    EXPECT_EQ(TwoLanguages()->TranslateThis("play"), "Play");
}

TEST(LocalizationCollectionTest, AGivenLanguageAndTheHowToPlayTextsHaveTheirOwnLookups) {
    auto collection = TwoLanguages();
    engine::LogCapture log;
    EXPECT_EQ(collection->TranslateThis("play", LanguageType::Russian), "Играть");
    EXPECT_EQ(collection->TranslateThis("only_english", LanguageType::Russian), "only_english");
    EXPECT_EQ(collection->TranslateThis("play", LanguageType::Portuguese), "play") << "no table at all";
    // This has to stand before the how-to-play lookups, because the last of them does log a
    // missing id into the same capture.
    EXPECT_FALSE(log.Contains("is not initialized")) << "a lookup in a given language is not logged";

    // No language is passed here, so the page comes from English, the language in force.
    EXPECT_EQ(collection->TranslateHTP("htp_page_1"), "English page");
    EXPECT_EQ(collection->TranslateHTP("play"), "play") << "texts and how-to-play pages are apart";
    EXPECT_TRUE(log.Contains("play is not initialized in the localization"));
}

TEST(LocalizationCollectionTest, ChangingTheLanguageTellsListenersOnceAndSwitchesFontsAndChapterNames) {
    auto collection = TwoLanguages();
    Counter counter;
    // Subscribed only now, after TwoLanguages has made its own change to English; otherwise the
    // count below would be 2.
    collection->OnLanguageChanged.Add(&counter, &Counter::OnChanged);
    engine::LogCapture log;

    collection->ChangeLanguage(LanguageType::Russian);

    EXPECT_EQ(counter.count, 1);
    EXPECT_TRUE(log.Contains("ChangeLanguage :Russian"));
    EXPECT_EQ(collection->Language(), LanguageType::Russian);
    // Russian was built with a Medium bold font and English with a Bold one, so the weight shows
    // which table was used. The second call names English and must ignore the language in force.
    EXPECT_EQ(collection->GetFontFile(FontType::Bold).weight, engine::FontWeight::Medium);
    EXPECT_EQ(collection->GetFontFile(FontType::Bold, LanguageType::English).weight, engine::FontWeight::Bold);
    // Chapter indexes start at 0, so 1 is the second name of the Russian list.
    EXPECT_EQ(collection->GetChapterName(1), "Побережье");
    EXPECT_EQ(collection->TranslateThis("play"), "Играть");
}

TEST(LocalizationCollectionTest, MissingFontsAndLooksFallBackToTheFirstAndSaySo) {
    auto collection = TwoLanguages();
    engine::LogCapture log;

    // No table lists Thin, so the first font, Regular, is returned, and the log names the type
    // that was asked for.
    EXPECT_EQ(collection->GetFontFile(FontType::Thin).weight, engine::FontWeight::Regular);
    EXPECT_TRUE(log.Contains("Font Thin not found"));
    // Bold has this look itself, so its own material comes back. Regular lacks it, and the message
    // names both the font and the look.
    EXPECT_EQ(collection->GetFontMaterial(FontType::Bold, FontMaterialType::DropShadow), "text");
    EXPECT_EQ(collection->GetFontMaterial(FontType::Regular, FontMaterialType::DropShadow), "");
    EXPECT_TRUE(log.Contains("Font Regular does not have DropShadow"));
}

TEST(LocalizationCollectionTest, AChapterBeyondTheAuthoredNamesIsEmptyAndLogged) {
    auto collection = TwoLanguages();
    engine::LogCapture log;
    EXPECT_EQ(collection->GetChapterName(0), "Tutorial");
    EXPECT_EQ(collection->GetChapterName(2), "");
    EXPECT_TRUE(log.Contains("no English name for chapter 2"));
}

TEST(LocalizationCollectionTest, ATableOutsideTheDataFolderIsRefused) {
    const std::filesystem::path folder = TempFolder();
    std::filesystem::create_directories(folder / "localization");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load opens the file.
    std::ofstream(folder / "localization/collection.json")
        << R"({"languages":[{"language":"English","table":"../../../../outside/evil.json","chapterNames":"x.txt"}]})";
    engine::LogCapture log;
    EXPECT_EQ(LocalizationCollection::Load(folder / "localization"), nullptr);
    // The test never creates the outside table, so a null result alone could also mean a missing
    // file. The message shows that the path itself was refused.
    EXPECT_TRUE(log.Contains("lies outside the data folder"));
    std::filesystem::remove_all(folder);
}

TEST(LocalizeDataTest, UpdatingAnUnknownIdAppendsItAndSaysSo) {
    LocalizeData data;
    data.words = {{"play", "Play"}};
    engine::LogCapture log;

    data.UpdateWord("play", "Go");
    data.UpdateWord("quit", "Quit");

    ASSERT_EQ(data.words.size(), 2u);
    EXPECT_EQ(data.words[0].translatedWord, "Go");
    EXPECT_EQ(data.words[1].id, "quit");
    // Exactly one message for two updates: "play" was replaced in place without a word, and only
    // "quit" was reported and appended.
    EXPECT_EQ(log.Count("not found!"), 1u);
    EXPECT_TRUE(log.Contains("quit not found!"));
}

// A comma separates fields, so a comma inside a text is written as a pair of hashes:
// "Hello##friend" becomes "Hello,friend". The spaces around " greeting " are trimmed, which lets
// the row find the existing entry and replace its old text. The third field is dropped.
TEST(LanguageDataTest, TheCsvImportJoinsHashPairsWithCommasAndIgnoresLaterFields) {
    const std::filesystem::path folder = TempFolder();
    LanguageData language;
    language.collection.words = {{"greeting", "old"}};
    language.csvFile = folder / "words.csv";
    std::ofstream(language.csvFile) << " greeting ,Hello##friend,ignored\nplay,Play\n";
    engine::LogCapture log;

    ASSERT_TRUE(language.ReadCSV());

    // The count of 3 takes in the two written rows and the empty line after the last newline, yet
    // only two words end up in the table.
    EXPECT_TRUE(log.Contains("foundKeyValPair:3"));
    EXPECT_TRUE(log.Contains("Updated all words"));
    ASSERT_EQ(language.collection.words.size(), 2u) << "the empty last line imports nothing";
    EXPECT_EQ(language.collection.words[0].translatedWord, "Hello,friend");
    EXPECT_EQ(language.collection.words[1].translatedWord, "Play");
    std::filesystem::remove_all(folder);
}

TEST(LanguageDataTest, TheTranslatorsListToolsAddOnlyMissingIdsAndMoveWithinBounds) {
    LanguageData language;
    language.collection.words = {{"play", "Jogar"}, {"quit", "Sair"}};
    language.collection.htpWords = {{"htp_1", "Página"}};

    // "play" is known and keeps its translation "Jogar"; only "store" is added, with the text it
    // came with.
    language.UpdateWordsList({{"play", "Play"}, {"store", "Store"}});
    language.UpdateHTPWordsList({{"htp_1", "Page"}, {"htp_2", "Second page"}});
    language.UpdateWord({"quit", "Sair agora"});
    // Unlike LocalizeData::UpdateWord, this overload does not append an unknown id, so "absent"
    // never appears in the list.
    language.UpdateWord({"absent", "Nothing"});

    // Captures by reference, so each call describes the list as it is at that moment.
    const auto ids = [&] {
        std::vector<std::string> list;
        for (const Translation& entry : language.collection.words) {
            list.push_back(entry.id + "=" + entry.translatedWord);
        }
        return list;
    };
    EXPECT_EQ(ids(), (std::vector<std::string>{"play=Jogar", "quit=Sair agora", "store=Store"}));
    ASSERT_EQ(language.collection.htpWords.size(), 2u);
    EXPECT_EQ(language.collection.htpWords[0].translatedWord, "Página");
    EXPECT_EQ(language.collection.htpWords[1].id, "htp_2");

    // Starting from play, quit, store: moving index 2 up gives play, store, quit, and moving index
    // 0 down gives store, play, quit. The other three calls would pass an end of the list or start
    // beyond it, so they change nothing.
    language.MoveUp(2);
    language.MoveDown(0);
    language.MoveUp(0);
    language.MoveDown(2);
    language.MoveDown(7);
    EXPECT_EQ(ids(), (std::vector<std::string>{"store=Store", "play=Jogar", "quit=Sair agora"}));
}

TEST(LocalizationCollectionTest, ANewIdReachesTheMasterListAndEveryLanguageOnce) {
    auto collection = TwoLanguages();
    // Without a master list the call has nothing to add to, and the language tables stay untouched
    // as well.
    collection->UpdateNewWord("ignored_without_a_master_list");
    EXPECT_FALSE(collection->languageCollections[0].data.collection.HasWord("ignored_without_a_master_list"));

    collection->defaultWordsData.emplace();
    collection->defaultWordsData->collection.words = {{"play", ""}};
    // The languages have only htp_page_1. Adding a new word is also expected to bring this missing
    // page id into every table.
    collection->defaultWordsData->collection.htpWords = {{"htp_page_2", ""}};
    collection->UpdateNewWord("store_title");
    // The repeated call must leave no second entry, neither in the master list nor in a language.
    collection->UpdateNewWord("store_title");

    EXPECT_EQ(collection->defaultWordsData->collection.words.size(), 2u);
    for (const LanguageClassCollection& language : collection->languageCollections) {
        const LocalizeData& table = language.data.collection;
        EXPECT_EQ(std::count_if(table.words.begin(), table.words.end(),
                                [](const Translation& entry) { return entry.id == "store_title"; }),
                  1)
            << table.language;
        EXPECT_NE(LocalizeData::Find(table.htpWords, "htp_page_2"), nullptr) << table.language;
    }
    EXPECT_EQ(collection->TranslateThis("play", LanguageType::Russian), "Играть") << "an existing text stays";

    // Starts from Russian, so that ending in English can only come from the call that follows.
    collection->ChangeLanguage(LanguageType::Russian);
    collection->EditorLanguageChange();
    EXPECT_EQ(collection->Language(), LanguageType::English);
}

TEST(LanguageDataTest, TheJsonExportReadsBackAsTheSameTable) {
    const std::filesystem::path folder = TempFolder();
    // This is a copy, because the temporary collection is gone once the statement ends.
    LanguageData written = TwoLanguages()->languageCollections[1].data;
    ASSERT_TRUE(written.GenerateJSON(folder));

    LanguageData read;
    // The export puts its file in a Localize subfolder and names it after the language, so the
    // language name is part of a path.
    read.jsonFile = folder / "Localize" / "Russian.json";
    ASSERT_TRUE(read.ReadFromJson());
    EXPECT_EQ(read.collection.language, "Russian");
    ASSERT_EQ(read.collection.words.size(), 1u);
    EXPECT_EQ(read.collection.words[0].translatedWord, "Играть");
    EXPECT_EQ(read.GetFontAsset(FontType::Bold), written.GetFontAsset(FontType::Bold));
    EXPECT_EQ(read.GetFontMaterial(FontType::Bold, FontMaterialType::DropShadow), "text");
    std::filesystem::remove_all(folder);
}

// A table imported from any CSV or JSON must never write outside the export folder or stop the tool.
TEST(LanguageDataTest, AnExportThatCannotBeWrittenSafelyIsRefusedAndWritesNothing) {
    struct Case {
        const char* language;
        const char* text;
        const char* reason;
    };
    // An absolute name matters because joining it to a folder path drops the folder. The byte \xff
    // is never valid in UTF-8, so that text cannot be written as JSON. Its literal is split
    // because a hex escape would otherwise swallow the "a" that follows.
    const Case cases[] = {
        {"../Escaped", "Play", "cannot name an export file"},
        {"/tmp/Escaped", "Play", "cannot name an export file"},
        {"", "Play", "cannot name an export file"},
        {"..", "Play", "cannot name an export file"},
        {"English", "Pl\xff" "ay", "cannot be exported"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path folder = TempFolder();
        LanguageData language;
        language.collection.language = c.language;
        language.collection.words = {{"play", c.text}};
        engine::LogCapture log;
        // The export goes one level below the temporary folder, so the recursive listing that
        // follows also sees a file that climbed out of "export". Even a newly created empty
        // "export" folder would count.
        EXPECT_FALSE(language.GenerateJSON(folder / "export")) << c.language;
        EXPECT_TRUE(log.Contains(c.reason)) << c.language;
        EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(folder),
                                std::filesystem::recursive_directory_iterator()), 0)
            << c.language;
        std::filesystem::remove_all(folder);
    }
}

TEST(LanguageDataTest, AnUnreadableTableIsReportedAndLeavesTheOldOne) {
    const std::filesystem::path folder = TempFolder();
    LanguageData language;
    language.collection.words = {{"play", "Play"}};
    language.jsonFile = folder / "broken.json";
    // This is well-formed JSON, but "Heavy" is not an accepted font type. The failure therefore
    // comes while the table is being read, and the words already held must survive it.
    std::ofstream(language.jsonFile) << R"({"language": "English", "localizedFonts": [{"fontType": "Heavy"}]})";
    engine::LogCapture log;

    EXPECT_FALSE(language.ReadFromJson());
    EXPECT_TRUE(log.Contains("Invalid JSON File"));
    EXPECT_EQ(language.collection.words.size(), 1u);
    std::filesystem::remove_all(folder);
}

TEST(LocalizationCollectionTest, LoadsTheAuthoredTablesAndRefusesAMissingFolder) {
    // The variable must be set before the test runs, since getenv returns null otherwise and no
    // path can be built from null.
    const std::filesystem::path data = std::getenv("GLYPHSTEAD_DATA_DIR");
    const auto collection = LocalizationCollection::Load(data / "localization");
    ASSERT_NE(collection, nullptr);
    ASSERT_EQ(collection->languageCollections.size(), 3u);
    EXPECT_EQ(collection->Language(), LanguageType::English);
    EXPECT_EQ(collection->TranslateThis("quit_popup_yes", LanguageType::Russian), "Выйти");

    engine::LogCapture log;
    EXPECT_EQ(LocalizationCollection::Load(data / "no-such-folder"), nullptr);
    EXPECT_TRUE(log.Contains("cannot load"));
}

} // namespace
} // namespace Tormelin::Localization
