/*
 * Checks how a folder tree of level files becomes an ordered collection of chapters, and how that
 * collection survives being written to a file and read back. The fixture builds a real tree in the
 * temporary folder, runs the builder component inside a test app and reduces the result to short
 * names that can be compared with constants. Its collection lives as long as the test, so several
 * runs in one test act on the same data. The number rules are also tested alone, on paths that
 * need not exist.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "tools/levellist/LevelListFile.h"
#include "tools/levellist/ModelItemImagesToDataAssetList.h"

namespace {

namespace fs = std::filesystem;

// A folder tree under a parent whose own name has a space in it, removed at the end.
struct LevelTree : ::testing::Test {
    // Process id and test name together give each running test its own tree. This member must stay
    // above levels, which is initialised from it.
    fs::path root = fs::temp_directory_path() / ("level list " + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path levels = root / "My Levels";
    engine::TestApp app;
    PTQ::LevelsCollectionData collection;

    LevelTree() { fs::create_directories(levels); }
    ~LevelTree() override { fs::remove_all(root); }

    // Makes the parent folders first, since an output stream does not create them, then writes an
    // empty JSON object.
    void File(const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "{}";
    }
    // Chapters 2, 10 and 1, each with levels 10 and 9, and the clutter an editor leaves.
    void ThreeChapters() {
        // Made out of order on purpose, with numbers on both sides of ten: sorted as text,
        // "Chapter 10" would come before "Chapter 2" and "Level 10" before "Level 9".
        for (const char* chapter : {"Chapter 2", "Chapter 10", "Chapter 1"}) {
            File(levels / chapter / "Level 10.json");
            File(levels / chapter / "Level 9.json");
            File(levels / chapter / "Level 9.json.meta");
            File(levels / chapter / ".DS_Store");
        }
        // A folder ending in .meta that does hold a .json file; the expected shape has no chapter
        // for it.
        File(levels / "Chapter 1.meta" / "Level 1.json");
        // Two stray files sharing the start of their names, which the ordering test expects to
        // find in the log as "notes (2)".
        File(levels / "notes_a.txt");
        File(levels / "notes_b.txt");
    }
    // Adds a new builder on every call but points it at the shared collection, so what an earlier
    // run left there is still present when the next one begins. The settings are filled in before
    // the app is run.
    ModelItemImagesToDataAssetList& Run(bool clear) {
        auto& builder = engine::GameObject::Create("builder").AddComponent<ModelItemImagesToDataAssetList>();
        builder.levelContainer = &collection;
        builder.shouldClearData = clear;
        builder.pathArray = {levels};
        app.RunUntil([&builder] { return builder.Finished(); }, 10.0);
        return builder;
    }
    // Each chapter as "folder/file" names.
    std::vector<std::vector<std::string>> Shape() const {
        std::vector<std::vector<std::string>> shape;
        for (const auto& chapter : collection.chapters) {
            auto& names = shape.emplace_back();
            for (const PTQ::TextAsset& file : chapter.levelFiles) {
                // Keeps the last two parts of the path, so the temporary root, which differs
                // between runs, stays out of the comparison.
                names.push_back(file.path.parent_path().filename().string() + "/" + file.path.filename().string());
            }
        }
        return shape;
    }
};

const std::vector<std::vector<std::string>> kOrdered{
    {"Chapter 1/Level 9.json", "Chapter 1/Level 10.json"},
    {"Chapter 2/Level 9.json", "Chapter 2/Level 10.json"},
    {"Chapter 10/Level 9.json", "Chapter 10/Level 10.json"},
};

TEST_F(LevelTree, ChaptersAndLevelsGoByTheNumbersInTheirOwnNames) {
    ThreeChapters();
    // Must exist before Run, or the messages checked below would be missed.
    engine::LogCapture log;
    const auto& builder = Run(true);
    EXPECT_FALSE(builder.Failed());
    EXPECT_EQ(Shape(), kOrdered);
    EXPECT_EQ(log.Count("Called: SetLevels"), 1u);
    EXPECT_TRUE(log.Contains("notes (2)"));
}

TEST_F(LevelTree, WithoutClearingASecondRunAppendsTheChaptersAgainAndWithClearingReplacesThem) {
    ThreeChapters();
    Run(false);
    Run(false);
    // Two runs without clearing give six chapters, the ordered three followed by the same three,
    // neither merged nor sorted together.
    std::vector<std::vector<std::string>> twice = kOrdered;
    twice.insert(twice.end(), kOrdered.begin(), kOrdered.end());
    EXPECT_EQ(Shape(), twice);
    Run(true);
    EXPECT_EQ(Shape(), kOrdered);
}

// One tree with a clash in it. The name becomes the end of the test's name, so it must keep to
// letters, digits and underscores; the files are relative to the levels folder.
struct Repeat {
    const char* name;
    std::vector<const char*> files;
};

class RepeatedNumbers : public LevelTree, public ::testing::WithParamInterface<Repeat> {};

TEST_P(RepeatedNumbers, StopTheRunBeforeAnyOfItsChapters) {
    for (const char* file : GetParam().files) {
        File(levels / file);
    }
    engine::LogCapture log;
    const auto& builder = Run(true);
    EXPECT_TRUE(builder.Failed());
    // The collection starts empty, so this shows that no chapter was added before the clash
    // stopped the run, even where the clash is between two levels.
    EXPECT_TRUE(collection.chapters.empty());
    EXPECT_TRUE(log.Contains("have the number"));
}

// The clashes are 3 with 3 for the numbered chapters, 0 with 0 for those without a number, 4 with
// 4 for the levels, where leading zeros do not count, and -1 with -1 for levels without a number.
INSTANTIATE_TEST_SUITE_P(Table, RepeatedNumbers,
                         ::testing::Values(Repeat{"chapters", {"Chapter 3/Level 1.json", "chapter_3/Level 1.json"}},
                                           Repeat{"unnumberedChapters", {"Intro/Level 1.json", "Extra/Level 1.json"}},
                                           Repeat{"levels", {"Chapter 1/Level 4.json", "Chapter 1/level_0004.json"}},
                                           Repeat{"unnumberedLevels", {"Chapter 1/first.json", "Chapter 1/second.json"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelNumbers, ComeFromTheLastPartOfAFileAndTheFirstNumberOfAFolder) {
    // The first number counts wherever it stands, so "Chapter 4 old" gives 4; a name with no
    // digits gives 0.
    const std::vector<std::pair<const char*, int>> chapters{
        {"Chapter 12", 12}, {"chapter_03", 3}, {"Chapter", 0}, {"Chapter x", 0}, {"Chapter 4 old", 4}};
    for (const auto& [name, number] : chapters) {
        EXPECT_EQ(ModelItemImagesToDataAssetList::ChapterNumber(fs::path("/a b/c d") / name), number) << name;
    }
    // Here the number must end the name before the extension: "Level 7 old" gives -1 although it
    // has a digit. The parent folders contain digits too, which must not be picked up.
    const std::vector<std::pair<const char*, int>> files{
        {"Level 7.json", 7}, {"level_0010.json", 10}, {"Level.json", -1}, {"Level 7 old.json", -1}, {"Level 8", 8}};
    for (const auto& [name, number] : files) {
        EXPECT_EQ(ModelItemImagesToDataAssetList::LevelNumber(fs::path("/a 1/b 2") / name), number) << name;
    }
}

TEST_F(LevelTree, TheWrittenCollectionNamesFilesFromItsFolderAndKeepsAnEmptyEntryInItsPlace) {
    ThreeChapters();
    Run(true);
    PTQ::TextAsset empty;
    empty.missing = true;
    // Index 1 is Chapter 2, since the order is 1, 2, 10. The empty entry goes in front of its two
    // levels, which makes three.
    collection.chapters[1].levelFiles.insert(collection.chapters[1].levelFiles.begin(), empty);
    const fs::path out = levels / "levels.json";
    ASSERT_TRUE(LevelListFile::Write(collection, out));

    std::optional<PTQ::LevelsCollectionData> read = LevelListFile::Read(out, levels);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->chapters.size(), 3u);
    ASSERT_EQ(read->chapters[1].levelFiles.size(), 3u);
    EXPECT_TRUE(read->chapters[1].levelFiles[0].missing);
    // Level 9 has moved to index 1 behind the empty entry. Both sides are made canonical because
    // the same file may be spelled differently after the round trip.
    EXPECT_EQ(fs::weakly_canonical(read->chapters[1].levelFiles[1].path), fs::weakly_canonical(levels / "Chapter 2/Level 9.json"));
    // The output lies in the levels folder, so the names in it start at the chapter folder; an
    // empty entry is written as null.
    EXPECT_NE(LevelListFile::Text(collection, out).find("\"Chapter 10/Level 10.json\""), std::string::npos);
    EXPECT_NE(LevelListFile::Text(collection, out).find("null"), std::string::npos);
}

} // namespace
