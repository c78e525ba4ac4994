/*
 * Checks that level generation is repeatable and that the crosswords behind it are well formed.
 * The generator test runs the whole path, from word lists through LevelGenerator to files on disk,
 * then reads the trees back as maps and compares them. The crossword tests skip the disk and call
 * Build directly with small spelled-out word lists and seeded random numbers, so a failure can be
 * repeated from its seed. Layouts refer to words by index, so a layout must be read together with
 * the list it was built from.
 */
#include "tools/levelgen/LevelGenerator.h"
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <sstream>
#include <unistd.h>
#include "tools/levelgen/Crossword.h"

namespace PTQ::Tools {
namespace {

const std::filesystem::path kSource(GLYPHSTEAD_SOURCE_DIR);

// A language code picks three files: "en" loads en.txt from the data folder, and en-common.txt and
// en-blocked.txt from beside the tool.
WordList Words(const std::string& language) {
    return WordList::Load(kSource / "data" / "dictionaries" / (language + ".txt"),
                          kSource / "tools" / "levelgen" / "words" / (language + "-common.txt"),
                          kSource / "tools" / "levelgen" / "words" / (language + "-blocked.txt"), language);
}

// Keys are paths relative to the folder, so two trees written to different places compare equal
// when their names and bytes match. Reading in binary keeps line endings as they were written.
std::map<std::string, std::string> FilesUnder(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            std::ifstream stream(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << stream.rdbuf();
            files[std::filesystem::relative(entry.path(), folder).string()] = text.str();
        }
    }
    return files;
}

// The process id in the folder's name keeps test processes running at the same time apart; the
// destructor clears the whole tree, whatever subfolders a test made.
class LevelGeneratorTest : public ::testing::Test {
protected:
    ~LevelGeneratorTest() override { std::filesystem::remove_all(root); }

    // Builds a new generator on each call, so no random state carries over from one run to the
    // next and the seed alone tells two runs apart.
    std::map<std::string, std::string> Generate(const WordList& words, std::uint64_t seed, const std::string& into) {
        LevelGenerator generator(words, seed);
        generator.Write(generator.Generate(4), root / into);
        return FilesUnder(root / into);
    }

    std::filesystem::path root = std::filesystem::temp_directory_path() / fmt::format("glyphstead_levelgen_{}", ::getpid());
};

TEST_F(LevelGeneratorTest, TheSameSeedWritesByteIdenticalFiles) {
    for (const char* language : {"en", "ru"}) {
        const WordList words = Words(language);
        const std::string name(language);
        const auto first = Generate(words, 7, name + "a");
        const auto second = Generate(words, 7, name + "b");
        const auto other = Generate(words, 8, name + "c");
        // The sum is 78 files for one language, so a missing or an extra file fails here before
        // the contents are compared.
        EXPECT_EQ(first.size(), 1u + 3 * 15 + 30 + 2) << "levels, challenges and two collections";
        EXPECT_EQ(first, second) << language;
        // The maps are compared whole, so one differing file is enough to pass.
        EXPECT_NE(first, other) << language << ": the seed changes the boards";
    }
}

TEST(CrosswordTest, WordsThatShareNoLetterCannotMakeABoard) {
    SeededRandom random(1);
    const std::vector<std::vector<std::string>> words{{"c", "a", "t"}, {"d", "o", "g"}};
    EXPECT_FALSE(Crossword::Build(words, 2, 2, random, 4).has_value());
    // The same two words that fail as a pair succeed when one is asked for, which shows the
    // refusal came from the missing crossing and not from the words.
    const auto oneWord = Crossword::Build(words, 1, 2, random, 4);
    ASSERT_TRUE(oneWord.has_value());
    EXPECT_EQ(oneWord->words.size(), 1u);
    // Draw puts a space between letters and ends the row with a newline; the word lies across, not
    // down.
    EXPECT_EQ(Crossword::Draw(*oneWord, words), "c a t\n");
}

TEST(CrosswordTest, CrossingWordsShareTheirLetterAndTouchNowhereElse) {
    const std::vector<std::vector<std::string>> words{
        {"s", "t", "o", "n", "e"}, {"n", "o", "t", "e"}, {"t", "o", "n", "e"}, {"o", "n", "e", "s"},
        {"s", "e", "t"}, {"t", "o", "e"}, {"n", "e", "t"}, {"o", "n", "e"}};
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        SeededRandom random(seed);
        const auto layout = Crossword::Build(words, 5, 8, random, 12);
        ASSERT_TRUE(layout.has_value()) << seed;
        // Each cell with the words through it; two letters side by side must share a word.
        std::map<std::pair<int, int>, std::vector<std::size_t>> owners;
        std::map<std::pair<int, int>, std::string> letters;
        for (std::size_t w = 0; w < layout->words.size(); ++w) {
            const Crossword::Placed& word = layout->words[w];
            const auto& spelled = words[word.word];
            for (std::size_t k = 0; k < spelled.size(); ++k) {
                // A vertical word steps down the rows and a horizontal one along the columns: from
                // row 2, column 3, the letter at k = 1 lands on (3, 3) or (2, 4).
                const std::pair<int, int> cell{word.row + (word.vertical ? static_cast<int>(k) : 0),
                                               word.col + (word.vertical ? 0 : static_cast<int>(k))};
                // emplace keeps the letter already in the cell and returns it, so at a crossing
                // this compares the earlier word's letter with the new one.
                EXPECT_TRUE(letters.emplace(cell, spelled[k]).first->second == spelled[k]) << "crossings agree";
                EXPECT_LT(cell.first, layout->rows);
                EXPECT_LT(cell.second, layout->cols);
                owners[cell].push_back(w);
            }
        }
        const std::string drawing = Crossword::Draw(*layout, words);
        for (const auto& [cell, through] : owners) {
            // Looking down and right is enough: the pairs above and to the left are met when the
            // loop stands on those other cells.
            for (const auto& next : {std::make_pair(cell.first + 1, cell.second), std::make_pair(cell.first, cell.second + 1)}) {
                const auto neighbour = owners.find(next);
                if (neighbour == owners.end()) {
                    continue;
                }
                const bool shared = std::any_of(through.begin(), through.end(), [&](std::size_t w) {
                    return std::find(neighbour->second.begin(), neighbour->second.end(), w) != neighbour->second.end();
                });
                EXPECT_TRUE(shared) << "letters touch outside a word:\n" << drawing;
            }
        }
        EXPECT_LE(std::max(layout->rows, layout->cols), Crossword::kMaxSide) << drawing;
    }
}

} // namespace
} // namespace PTQ::Tools
