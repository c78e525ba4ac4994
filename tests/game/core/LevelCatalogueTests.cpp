/*
 * Checks how a level catalogue is loaded from disk and built for a language, against real files in
 * a temporary folder. Load reads the catalogue itself; Build then reads the collections of the
 * chosen language, fills the chapters and numbers their levels; a level file is opened when a
 * getter first needs its content. Tests therefore change files before or between those steps to
 * show which step reads what. Log captures are opened just before the step whose messages matter,
 * since several failures show only as a log line and a fallback.
 */
#include "game/core/LevelCatalogue.h"
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>
#include "engine/core/LogCapture.h"

namespace PTQ {
namespace {

using Tormelin::Localization::LanguageType;

// A catalogue of three chapters (1, 4 and 5 levels) in English and two in Russian, written
// into a folder of its own.
class LevelCatalogueTest : public ::testing::Test {
protected:
    // The gaps are deliberate. Russian has no challenges and no dictionary, its collection stops
    // after two chapters, and "Golden Gate" has no Russian name, so that a language change meets
    // each kind of missing data.
    LevelCatalogueTest() {
        std::filesystem::create_directories(root);
        Write("catalogue.json", R"({
            "chapters": [
                {"packName": "Tutorial", "names": {"en": "Tutorial", "ru": "Обучение", "pt": "Tutorial"}},
                {"packName": "First Steps", "names": {"en": "First Steps", "ru": "Первые шаги"}},
                {"packName": "Golden Gate", "assetBundleName": "coast", "names": {"en": "Golden Gate"}}],
            "challengePack": {"packName": "Challenge", "names": {"en": "Challenge"}},
            "languages": [
                {"language": "en", "levels": "en/levels.json", "challenges": "en/challenges.json",
                 "dictionary": "words/en.txt"},
                {"language": "ru", "levels": "ru/levels.json"}]})");
        WriteCollection("en/levels.json", "en", {1, 4, 5});
        WriteCollection("en/challenges.json", "enc", {2});
        WriteCollection("ru/levels.json", "ru", {1, 2});
        Write("words/en.txt", "tea\neat\n");
    }
    ~LevelCatalogueTest() override { std::filesystem::remove_all(root); }

    // Creates the folders on the way. Writing to an existing path replaces the file, which tests
    // use to break or mend one.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }

    // Level files are placed beside their collection file, which names them relative to itself.
    // Each id repeats the file name: prefix "en" with counts {1, 4, 5} gives en_0_0, en_1_0 to
    // en_1_3 and en_2_0 to en_2_4, so an id tells which file a level came from.
    void WriteCollection(const std::string& relative, const std::string& prefix, std::vector<int> counts) {
        nlohmann::json chapters = nlohmann::json::array();
        for (std::size_t chapter = 0; chapter < counts.size(); ++chapter) {
            nlohmann::json files = nlohmann::json::array();
            for (int i = 0; i < counts[chapter]; ++i) {
                const std::string name = fmt::format("{}_{}_{}.json", prefix, chapter, i);
                files.push_back(name);
                Write((std::filesystem::path(relative).parent_path() / name).string(),
                      fmt::format(R"({{"id": "{}_{}_{}", "type": 1, "words": [{{"word": "tea"}}]}})", prefix, chapter, i));
            }
            chapters.push_back(files);
        }
        Write(relative, nlohmann::json{{"chapters", chapters}}.dump());
    }

    // EXPECT is used because a gtest ASSERT cannot return from a function with a result. After a
    // failed load the test goes on with an empty catalogue.
    LevelCatalogue Loaded() {
        auto catalogue = LevelCatalogue::Load(root / "catalogue.json");
        EXPECT_TRUE(catalogue.has_value());
        return catalogue ? std::move(*catalogue) : LevelCatalogue{};
    }

    // The process id keeps test processes running side by side apart. Tests within one process
    // share the path, so the destructor has to remove it.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / fmt::format("glyphstead_catalogue_{}", ::getpid());
};

TEST_F(LevelCatalogueTest, LevelsAreNumberedAcrossChaptersAndWithinEach) {
    LevelCatalogue catalogue = Loaded();
    catalogue.Build(LanguageType::English);
    struct Case {
        std::size_t pack;
        std::size_t level;
        int gameLevelNumber;
        int packLevelNumber;
    };
    // The game number starts at 0 and runs on through the chapters, while the pack number starts
    // at 1 in each. For chapter 2, level 4, that is 1 + 4 levels before it plus 4, so 9, and pack
    // number 5.
    const Case cases[] = {{0, 0, 0, 1}, {1, 0, 1, 1}, {1, 3, 4, 4}, {2, 0, 5, 1}, {2, 4, 9, 5}};
    for (const Case& c : cases) {
        const LevelData& level = catalogue.packInfos[c.pack].LevelDatas().at(c.level);
        EXPECT_EQ(level.GameLevelNumber(), c.gameLevelNumber);
        EXPECT_EQ(level.PackLevelNumber(), c.packLevelNumber);
        EXPECT_EQ(level.PackIndex(), static_cast<int>(c.pack));
        EXPECT_EQ(level.LevelIndex(), static_cast<int>(c.level));
        EXPECT_EQ(catalogue.packLevelMappings.at(static_cast<std::size_t>(c.gameLevelNumber)), static_cast<int>(c.pack));
    }
    // This is the highest number, not the count: ten levels are numbered 0 to 9.
    EXPECT_EQ(catalogue.maxLevelNumber, 9);
    EXPECT_EQ(catalogue.packInfos[2].PackNumber(), 2);
    EXPECT_EQ(catalogue.packInfos[2].assetBundleName, "coast");
    EXPECT_EQ(catalogue.packInfos[1].displayName, "First Steps");
    ASSERT_TRUE(catalogue.wordFile.has_value());
    EXPECT_EQ(catalogue.wordFile->ReadText(), "tea\neat\n");
}

TEST_F(LevelCatalogueTest, BuildingReadsNoLevelFileUntilALevelIsUsed) {
    LevelCatalogue catalogue = Loaded();
    catalogue.Build(LanguageType::English);
    const LevelData& level = catalogue.packInfos[2].LevelDatas()[4];
    EXPECT_FALSE(level.IsLoaded());
    // Asking for the id is what loads the level, so the check above must come first. Its neighbour
    // stays unloaded, which shows that loading goes level by level.
    EXPECT_EQ(level.Id(), "en_2_4");
    EXPECT_EQ(level.Words().at(0).Word(), "tea");
    EXPECT_FALSE(catalogue.packInfos[2].LevelDatas()[3].IsLoaded());
}

TEST_F(LevelCatalogueTest, ChallengeLevelsAreNumberedOnlyWithinTheirChapter) {
    LevelCatalogue catalogue = Loaded();
    catalogue.Build(LanguageType::English);
    const auto& challenges = catalogue.challengePack.LevelDatas();
    ASSERT_EQ(challenges.size(), 2u);
    EXPECT_EQ(challenges[1].LevelIndex(), 1);
    // The second challenge level still has game number 0, because challenges stay out of the run
    // of numbers across chapters.
    EXPECT_EQ(challenges[1].GameLevelNumber(), 0);
    EXPECT_EQ(challenges[1].Id(), "enc_0_1");
    EXPECT_EQ(catalogue.challengePack.displayName, "Challenge");
}

TEST_F(LevelCatalogueTest, ALanguageChangeRebuildsNamesFilesAndNumbers) {
    LevelCatalogue catalogue = Loaded();
    catalogue.Build(LanguageType::English);
    engine::LogCapture log;
    catalogue.Build(LanguageType::Russian);
    EXPECT_EQ(catalogue.packInfos[0].displayName, "Обучение");
    EXPECT_EQ(catalogue.packInfos[1].LevelDatas()[1].Id(), "ru_1_1");
    EXPECT_EQ(catalogue.packInfos[1].LevelDatas()[1].Language(), "ru");
    EXPECT_EQ(catalogue.packInfos[2].displayName, "") << "no Russian name authored";
    // Russian has two chapters only: the third keeps the files it had.
    EXPECT_EQ(catalogue.packInfos[2].LevelDatas().size(), 5u);
    // The numbering covers the mix of languages: 1 + 2 Russian levels and the 5 kept English ones
    // make eight, numbered 0 to 7.
    EXPECT_EQ(catalogue.maxLevelNumber, 7);
    // Russian has no challenges nor word list of its own here: English stands in, with a log.
    EXPECT_TRUE(log.Contains("No challenge levels for \"ru\"; using English"));
    EXPECT_EQ(catalogue.challengePack.LevelDatas().size(), 2u);
}

// Level files gone before the catalogue loads: nothing notices until a level is used, and the
// numbering holds. The gone level then reads as an unreadable one, empty and logged.
TEST_F(LevelCatalogueTest, AMissingLevelFileIsFoundWhenItsLevelIsFirstUsed) {
    for (const char* gone : {"en/en_1_2.json", "en/en_2_4.json"}) {
        std::filesystem::remove(root / gone);
    }
    engine::LogCapture log;
    LevelCatalogue catalogue = Loaded();
    catalogue.Build(LanguageType::English);
    EXPECT_EQ(log.Count("en_"), 0u) << "no level file was looked at";
    EXPECT_EQ(catalogue.maxLevelNumber, 9);
    ASSERT_EQ(catalogue.packInfos[1].LevelDatas().size(), 4u);
    const LevelData& gone = catalogue.packInfos[1].LevelDatas()[2];
    EXPECT_TRUE(gone.Words().empty());
    EXPECT_TRUE(log.Contains("Cannot read level file"));
    EXPECT_TRUE(log.Contains("en_1_2.json"));
    // The level after the gone one keeps its position and number; closing the gap would shift the
    // levels behind it.
    EXPECT_EQ(catalogue.packInfos[1].LevelDatas()[3].Id(), "en_1_3");
    EXPECT_EQ(catalogue.packInfos[1].LevelDatas()[3].PackLevelNumber(), 4);

    // Put back before its level is used, the other one reads as written now.
    Write("en/en_2_4.json", R"({"id": "back", "type": 1, "words": [{"word": "eat"}]})");
    EXPECT_EQ(catalogue.packInfos[2].LevelDatas()[4].Id(), "back");
}

// Only the language being built is read: a broken Russian collection is no matter until Russian
// is chosen, and then English stands in.
TEST_F(LevelCatalogueTest, AnotherLanguagesCollectionIsReadOnlyWhenItIsBuilt) {
    // The text breaks off inside the list. Such a file is reported in the same words as one
    // without a "chapters" list.
    Write("ru/levels.json", "{\"chapters\": [[\"ru_0_0.json\"");
    engine::LogCapture log;
    LevelCatalogue catalogue = Loaded();
    catalogue.Build(LanguageType::English);
    EXPECT_FALSE(log.Contains("ru/levels.json"));
    EXPECT_FALSE(log.Contains("\"ru\""));

    catalogue.Build(LanguageType::Russian);
    EXPECT_TRUE(log.Contains("ru/levels.json has no \"chapters\" list"));
    EXPECT_TRUE(log.Contains("No level files for \"ru\"; using English"));
    // Names come from the catalogue, not from the collection, so they are Russian even while the
    // levels are English.
    EXPECT_EQ(catalogue.packInfos[0].displayName, "Обучение");
    EXPECT_EQ(catalogue.packInfos[1].LevelDatas()[1].Id(), "en_1_1");
    EXPECT_EQ(catalogue.maxLevelNumber, 9);

    // Mended, it is read when Russian is built again.
    WriteCollection("ru/levels.json", "ru", {1, 2});
    catalogue.Build(LanguageType::Russian);
    EXPECT_EQ(catalogue.packInfos[1].LevelDatas()[1].Id(), "ru_1_1");
}

// Names that lead out of the data folder are refused, whatever names them: nothing outside is read.
TEST_F(LevelCatalogueTest, FilesOutsideTheDataFolderAreNeverRead) {
    Write("outside/evil.json", R"({"chapters": [["evil_level.json"]]})");
    // The data folder is passed to Load as the limit for names. A collection's names resolve from
    // its own folder, so "../../outside" climbs from data/en past data.
    Write("data/catalogue.json", R"({"chapters": [{"packName": "Tutorial", "names": {"en": "Tutorial"}}],
        "languages": [{"language": "en", "levels": "en/levels.json", "dictionary": "/etc/hostname"},
                      {"language": "ru", "levels": "../outside/evil.json"}]})");
    Write("data/en/levels.json", R"({"chapters": [["../../outside/evil.json", "level_1.json"]]})");
    Write("data/en/level_1.json", R"({"id": "en_1", "type": 1, "words": [{"word": "tea"}]})");
    engine::LogCapture log;
    auto catalogue = LevelCatalogue::Load(root / "data/catalogue.json", root / "data");
    ASSERT_TRUE(catalogue.has_value());
    EXPECT_EQ(log.Count("lies outside the data folder"), 2u) << "the names in the catalogue itself";
    EXPECT_FALSE(catalogue->ReadLevelFiles(LanguageType::Russian).has_value()) << "the Russian levels are refused";
    const auto english = catalogue->ReadLevelFiles(LanguageType::English);
    ASSERT_TRUE(english.has_value());
    // The third refusal is logged when the English collection is read, since that is where the
    // name stands.
    EXPECT_EQ(log.Count("lies outside the data folder"), 3u);
    const auto& files = english->chapters.front().levelFiles;
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(files[0].missing) << "keeps its place in the collection";
    EXPECT_FALSE(files[1].missing);
    catalogue->Build(LanguageType::English);
    EXPECT_FALSE(catalogue->wordFile.has_value());
    // In the file list the refused entry still holds index 0, but Build skips it. level_1.json
    // thus becomes the first level, with game number 0, which is also the highest.
    EXPECT_EQ(catalogue->maxLevelNumber, 0) << "the refused level is left out";
    EXPECT_EQ(catalogue->packInfos[0].LevelDatas().at(0).Id(), "en_1");
    EXPECT_FALSE(log.Contains("evil_level"));
}

TEST_F(LevelCatalogueTest, AnUnreadableCatalogueIsReportedNotThrown) {
    // Valid JSON of the wrong shape and an absent file end alike, with an empty optional.
    Write("catalogue.json", "{\"chapters\": 5}");
    engine::LogCapture log;
    EXPECT_FALSE(LevelCatalogue::Load(root / "catalogue.json").has_value());
    EXPECT_FALSE(LevelCatalogue::Load(root / "absent.json").has_value());
    EXPECT_TRUE(log.Contains("has no \"chapters\" list"));
}

TEST_F(LevelCatalogueTest, CollectionHelpersCheckCountAndGrow) {
    LevelCatalogue catalogue = Loaded();
    LevelsCollectionData english = catalogue.ReadLevelFiles(LanguageType::English).value();
    engine::LogCapture log;
    // The first chapter is the tutorial and is not counted: 4 + 5 = 9.
    EXPECT_EQ(english.CalculateFiles(), 9);
    EXPECT_TRUE(log.Contains("Total Files are:9 Excluding tutorial"));

    // The test's level files are list levels without "rowCount": the editor check flags them.
    Write("en/en_0_0.json", R"({"rowCount": 1, "colCount": 3, "words": [{"word": "tea"}]})");
    english.chapters[1].levelFiles[0].missing = true;
    // Of the ten files, en_0_0 now has a rowCount and en_1_0 is marked missing. A missing file is
    // reported by itself and not counted as invalid, which leaves 3 + 5 = 8.
    EXPECT_EQ(english.CheckLevelFiles(), 8);
    EXPECT_TRUE(log.Contains("Level Index 0 of Chapter 2 file not found:"));
    EXPECT_TRUE(log.Contains("en_1_1 is Invalid"));
    EXPECT_TRUE(log.Contains("Found 8 invalid level files"));

    // Index 5 lies past the three chapters, so the list grows to six and the chapters in between,
    // 3 and 4, are left empty.
    english.UpdateLevelFiles(5, english.chapters[0].levelFiles);
    ASSERT_EQ(english.chapters.size(), 6u);
    EXPECT_EQ(english.chapters[5].levelFiles.size(), 1u);
    EXPECT_TRUE(english.chapters[4].levelFiles.empty());
}

} // namespace
} // namespace PTQ
