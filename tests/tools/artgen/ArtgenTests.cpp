/*
 * Checks artgen from three sides: its drawing is repeatable and matches the art in the data
 * folder, ArtBook reads good books and refuses broken ones, and the templates and packs on disk
 * agree with the catalogue. Tests of the real data start from ShippedBook, while ArtBookFileTest
 * holds small JSON documents that a test alters before Load writes them out and reads them back. A
 * chapter with an empty assetBundleName has its art in data/art, one with a name has it in a pack
 * folder, and the two template tests divide the book on that field.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <nlohmann/json.hpp>
#include "engine/assets/FolderAssetBundle.h"
#include "engine/core/JsonText.h"
#include "tests/TestDataDir.h"
#include "tests/tools/artgen/TemplateCheck.h"
#include "tools/artgen/ArtBook.h"
#include "tools/artgen/ArtWriter.h"

namespace PTQ::Tools {
namespace {

// Maps each file name to its raw bytes, so one EXPECT_EQ compares two folders by names and
// contents. Only direct entries are read, and the map sorts them, as directory_iterator promises
// no order.
std::map<std::string, std::string> FilesUnder(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream stream(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << stream.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream stream(file);
    return engine::JsonText::Parse(stream);
}

ArtBook ShippedBook() {
    return ArtBook::Load(DataDir() / "art" / "chapters.json", DataDir() / "levels" / "catalogue.json");
}

class ArtgenTest : public ::testing::Test {
protected:
    // Removing a path that does not exist is no error, so a test need not have written anything to
    // root.
    ~ArtgenTest() override { std::filesystem::remove_all(root); }

    // The process id keeps parallel runs apart; tests within one process share this path, and the
    // destructor clears it between them.
    std::filesystem::path root = std::filesystem::temp_directory_path() / fmt::format("glyphstead_artgen_{}", ::getpid());
};

TEST_F(ArtgenTest, TheSameChaptersDrawTheSameBytesAndTheShippedArtIsCurrent) {
    const ArtBook book = ShippedBook();
    // The numbers 1 and 3 match the chapters without an asset bundle, whose art lies in data/art.
    // Two separate folders are drawn so that the runs can be compared byte for byte.
    ArtWriter::WriteChapters(book, 1, 3, root / "a");
    ArtWriter::WriteChapters(book, 1, 3, root / "b");
    const auto first = FilesUnder(root / "a");
    EXPECT_EQ(first, FilesUnder(root / "b"));

    auto shipped = FilesUnder(DataDir() / "art");
    // These two are not drawn by the writer: one is the book it draws from, the other a readme.
    // Left in, they would make committed differ from made.
    shipped.erase("chapters.json");
    shipped.erase("README.md");
    std::set<std::string> made, committed, stale;
    for (const auto& [name, bytes] : first)
        made.insert(name);
    // Bytes are compared only for names on both sides. A missing or extra file thus shows in the
    // comparison of the sets, and a changed one is listed by name in stale.
    for (const auto& [name, bytes] : shipped) {
        committed.insert(name);
        if (first.contains(name) && first.at(name) != bytes)
            stale.insert(name);
    }
    EXPECT_EQ(made, committed) << "artgen --out data/art draws another set of files";
    EXPECT_TRUE(stale.empty()) << "data/art is out of date for " << fmt::format("{}", fmt::join(stale, ", "))
                               << ": run artgen --out data/art and commit the files";
}

TEST(ArtBookTest, EveryChapterOfTheCatalogueFromTheFirstHasItsArt) {
    const ArtBook book = ShippedBook();
    const nlohmann::json catalogue = ReadJson(DataDir() / "levels" / "catalogue.json");
    ASSERT_EQ(book.Chapters().size(), catalogue["chapters"].size() - 1) << "the tutorial chapter borrows chapter 1's art";
    for (const ChapterStyle& style : book.Chapters()) {
        // The tutorial sits at index 0 of the catalogue and style.chapter counts from 1, so it
        // serves as the index without an offset.
        const nlohmann::json& chapter = catalogue["chapters"][style.chapter];
        EXPECT_EQ(style.packName, chapter["packName"]);
        EXPECT_EQ(style.assetBundleName, chapter["assetBundleName"]);
        // Comparing the two booleans checks both directions: chapters 1 to 3 must have no bundle,
        // and chapter 4 onwards must have one.
        EXPECT_EQ(style.assetBundleName.empty(), style.chapter <= 3) << style.packName;
        EXPECT_FALSE(style.artName.empty()) << style.packName;
        EXPECT_EQ(style.artName.find(' '), std::string::npos);
    }
    EXPECT_EQ(book.Chapters().front().artName, "morningmeadow");
}

TEST(ArtBookTest, ArtNamesAreThePackNamesInLowerCaseWithoutSpaces) {
    // An empty result marks a refused name: one with a slash, with nothing but spaces, or with
    // bytes outside ASCII. Spaces are dropped while digits and underscores stay, so "Sky Garden 2"
    // becomes "skygarden2".
    const std::pair<const char*, const char*> cases[] = {
        {"Morning Meadow", "morningmeadow"}, {"Sky Garden 2", "skygarden2"}, {"Old_Harbour", "old_harbour"},
        {"../Pine Hollow", ""}, {"Pine/Hollow", ""}, {"   ", ""}, {"Caf\xc3\xa9", ""}};
    for (const auto& [packName, artName] : cases)
        EXPECT_EQ(ArtBook::ArtName(packName), artName) << packName;
}

// Holds a valid pair of documents, two chapters of art and a catalogue with a tutorial before
// them, so that a test changes one thing and calls Load. Each test gets a new fixture from gtest,
// so changes do not carry over.
class ArtBookFileTest : public ArtgenTest {
protected:
    void SetUp() override { std::filesystem::create_directories(root); }

    // Static, so that the lambdas of the broken cases can call it without capturing the fixture.
    // One colour serves all nine members, because these tests depend on which members are present
    // and how they are written, not on the shade.
    static nlohmann::json Chapter(const char* name, const char* motif) {
        nlohmann::json palette;
        for (const char* member : {"skyTop", "skyHorizon", "far", "mid", "near", "water", "accent", "wood", "stone"})
            palette[member] = "#8899AA";
        return {{"packName", name}, {"motif", motif}, {"palette", palette}};
    }

    nlohmann::json art = {
        {"dayCycle", {{"far", {{"dawn", "#111111"}, {"day", "#FFFFFF"}, {"dusk", "#222222"}, {"night", "#333333"}}},
                      {"mid", {{"dawn", "#444444"}, {"day", "#FFFFFF"}, {"dusk", "#555555"}, {"night", "#666666"}}}}},
        {"chapters", {Chapter("First Field", "meadow"), Chapter("Far Shore", "harbour")}}};
    nlohmann::json catalogue = {{"chapters",
                                 {{{"packName", "Tutorial"}, {"assetBundleName", ""}},
                                  {{"packName", "First Field"}, {"assetBundleName", ""}},
                                  {{"packName", "Far Shore"}, {"assetBundleName", "chapters_far"}}}}};

    // Overwrites the files of an earlier call. Each ofstream is a temporary that closes at the end
    // of its statement, so the text is on disk before ArtBook opens the files.
    ArtBook Load() {
        std::ofstream(root / "chapters.json") << art.dump();
        std::ofstream(root / "catalogue.json") << catalogue.dump();
        return ArtBook::Load(root / "chapters.json", root / "catalogue.json");
    }
};

TEST_F(ArtBookFileTest, AChaptersOwnDayCycleGoesOverTheSharedOne) {
    // Only "far" is replaced, so chapter 2 gets #CCCCCC for its night there but keeps the shared
    // #666666 for "mid". Chapter 1 must still have #333333, which shows that the override does not
    // leak into the shared cycle.
    art["chapters"][1]["dayCycle"] = {{"far", {{"dawn", "#AAAAAA"}, {"day", "#FFFFFF"}, {"dusk", "#BBBBBB"}, {"night", "#CCCCCC"}}}};
    const ArtBook book = Load();
    ASSERT_EQ(book.Chapters().size(), 2u);
    const ChapterStyle& shore = book.Chapters()[1];
    EXPECT_EQ(shore.chapter, 2);
    EXPECT_EQ(shore.artName, "farshore");
    EXPECT_EQ(shore.assetBundleName, "chapters_far");
    EXPECT_EQ(shore.dayCycle.at("far").night, "#CCCCCC");
    EXPECT_EQ(shore.dayCycle.at("mid").night, "#666666");
    EXPECT_EQ(book.Chapters()[0].dayCycle.at("far").night, "#333333");
}

TEST_F(ArtBookFileTest, BrokenEntriesAreRefusedByName) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json& art, nlohmann::json& catalogue)> change;
        const char* message;
    };
    // Each entry makes one change and gives a fragment of the message it must cause, so a refusal
    // for another reason fails the test too.
    const Case cases[] = {
        {"a chapter without art", [](auto& a, auto&) { a["chapters"].erase(1); }, "no entry for \"Far Shore\""},
        {"art for no chapter", [](auto& a, auto&) { a["chapters"].push_back(Chapter("Lost Isle", "meadow")); }, "\"Lost Isle\" is no chapter"},
        {"the same chapter twice", [](auto& a, auto&) { a["chapters"].push_back(Chapter("First Field", "meadow")); }, "there twice"},
        {"an unknown motif", [](auto& a, auto&) { a["chapters"][0]["motif"] = "moonbase"; }, "no motif is called \"moonbase\""},
        {"a short colour", [](auto& a, auto&) { a["chapters"][0]["palette"]["far"] = "#12345"; }, "\"far\" is \"#12345\""},
        {"a missing colour", [](auto& a, auto&) { a["chapters"][0]["palette"].erase("water"); }, "\"water\" must be a text"},
        {"a bad day colour", [](auto& a, auto&) { a["dayCycle"]["far"]["dusk"] = "orange"; }, "dayCycle.far"},
        {"a day cycle under a path", [](auto& a, auto&) { a["dayCycle"]["../far"] = a["dayCycle"]["far"]; }, "plain name"},
        {"a pack name that is a path", [](auto&, auto& c) { c["chapters"][2]["assetBundleName"] = "../elsewhere"; }, "not a plain name"},
        {"a chapter list that is no list", [](auto& a, auto&) { a["chapters"] = "none"; }, "\"chapters\" must be a list"},
    };
    for (const Case& one : cases) {
        // The change is made on copies of the valid pair. The first swap moves them into the
        // members that Load writes out, and the swap after the catch puts the valid pair back for
        // the next case.
        nlohmann::json changedArt = art, changedCatalogue = catalogue;
        one.change(changedArt, changedCatalogue);
        std::swap(art, changedArt);
        std::swap(catalogue, changedCatalogue);
        try {
            Load();
            ADD_FAILURE() << one.what << ": loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(one.message), std::string::npos) << one.what << ": " << error.what();
        }
        std::swap(art, changedArt);
        std::swap(catalogue, changedCatalogue);
    }
    // The last case changed only the art, so catalogue.json on disk is still valid and the absent
    // art file is what has to be refused.
    EXPECT_THROW(ArtBook::Load(root / "absent.json", root / "catalogue.json"), std::runtime_error);
}

TEST(ArtTemplateTest, ShippedTemplatesNameOnlyTheirOwnImages) {
    const ArtBook book = ShippedBook();
    for (const ChapterStyle& style : book.Chapters()) {
        // Art of a chapter with a bundle lies in its pack folder and is checked by the manifest
        // test.
        if (!style.assetBundleName.empty())
            continue;
        CheckTemplate(DataDir() / "art", style.artName + "_bg");
        EXPECT_TRUE(std::filesystem::exists(DataDir() / "art" / (style.artName + "_thumb.png"))) << style.artName;
    }
}

TEST(ArtPackTest, TheManifestListsEveryPackOfTheCatalogueWithItsChaptersArt) {
    const std::filesystem::path packs(GLYPHSTEAD_PACKS_DIR);
    const nlohmann::json manifest = ReadJson(packs / "manifest.json");
    ASSERT_TRUE(manifest["packs"].is_object());
    // Bundles the book refers to; a set, so chapters sharing a bundle count once. It is compared
    // with listed at the end, so a pack that no chapter uses fails as well.
    std::set<std::string> named;
    const ArtBook book = ShippedBook();
    for (const ChapterStyle& style : book.Chapters()) {
        if (style.assetBundleName.empty())
            continue;
        named.insert(style.assetBundleName);
        const nlohmann::json& pack = manifest["packs"][style.assetBundleName];
        // Searches the pack's list of the given kind for the name. A chapter whose artName is
        // "farshore" needs "farshore_thumb" among the textures and "farshore_bg" among the
        // templates.
        const auto lists = [&](const char* kind, const std::string& name) {
            return std::find(pack[kind].begin(), pack[kind].end(), name) != pack[kind].end();
        };
        EXPECT_TRUE(lists("textures", style.artName + "_thumb")) << style.packName;
        EXPECT_TRUE(lists("templates", style.artName + "_bg")) << style.packName;
    }
    std::set<std::string> listed;
    for (const auto& [name, pack] : manifest["packs"].items()) {
        listed.insert(name);
        const std::string folder = pack["folder"];
        // Checked before the folder is opened: a name that is not plain ends the test instead of
        // leading the iterator outside packs.
        ASSERT_TRUE(engine::FolderAssetBundle::IsPlainName(folder)) << folder;
        // Each texture stands for a .png and each template for a .json. Comparing whole sets fails
        // on a file that is missing as well as on one the manifest does not list.
        std::set<std::string> files, expected;
        for (const auto& entry : std::filesystem::directory_iterator(packs / folder))
            files.insert(entry.path().filename().string());
        for (const std::string texture : pack["textures"])
            expected.insert(texture + ".png");
        for (const std::string name : pack["templates"]) {
            expected.insert(name + ".json");
            CheckTemplate(packs / folder, name);
        }
        EXPECT_EQ(files, expected) << name << ": the folder holds exactly what the manifest lists";
    }
    EXPECT_EQ(listed, named);
}

} // namespace
} // namespace PTQ::Tools
