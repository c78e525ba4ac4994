/*
 * Checks how a level is parsed from JSON, sorted, searched and refused. A level holds its text or
 * file path until a getter first needs the content; that getter parses it once, and later calls
 * use the result. Type 1 is a list of words, while a level without a type is a grid whose words
 * must fit its board. A level that fails a check ends up with no words and a log line instead of
 * an exception, so tests look at both.
 */
#include "game/core/LevelData.h"
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <string>
#include <vector>
#include "engine/core/LogCapture.h"

namespace PTQ {
namespace {

// Gives the words in the level's sorted order, not in file order, and parses the level if that has
// not happened yet.
std::vector<std::string> WordTexts(const LevelData& level) {
    std::vector<std::string> texts;
    for (const WordData& word : level.Words()) {
        texts.push_back(word.Word());
    }
    return texts;
}

// Makes a list level, so no word has to fit a board. The words are pasted in unescaped and must
// hold no quotes or backslashes.
std::string ListOf(const std::vector<std::string>& words) {
    std::string json = R"({"id": "1", "type": 1, "letters": "x", "words": [)";
    for (std::size_t i = 0; i < words.size(); ++i) {
        json += (i ? ", " : "") + std::string(R"({"word": ")") + words[i] + "\"}";
    }
    return json + "]}";
}

// The end index is start + letters - 1 along the word's direction, and the other index stays put.
// Four letters from row 2 end in row 5, or from column 5 in column 8. Counting bytes would put the
// end of "ёлка", eight bytes long, in row 9.
TEST(LevelDataTest, GridWordEndsWhereItsDirectionAndLettersTakeIt) {
    struct Case {
        const char* word;
        bool vertical;
        int endRow;
        int endCol;
    };
    const Case cases[] = {
        {"word", true, 5, 5},
        {"word", false, 2, 8},
        {"ёлка", true, 5, 5},   // Cyrillic letters are two bytes each: ends still count letters
        {"água", false, 2, 8},
    };
    for (const Case& c : cases) {
        const LevelData level(fmt::format(R"({{"rowCount": 10, "colCount": 10, "words": [
            {{"word": "{}", "vertical": {}, "rowIndex": 2, "colIndex": 5}}]}})",
                                          c.word, c.vertical ? "true" : "false"));
        ASSERT_EQ(level.Words().size(), 1u) << c.word;
        const WordData& word = level.Words()[0];
        EXPECT_EQ(word.BoardRowEndIndex(), c.endRow) << c.word;
        EXPECT_EQ(word.BoardColEndIndex(), c.endCol) << c.word;
        EXPECT_EQ(word.LetterCount(), 4u) << c.word;
    }
}

// Letter count decides first, so "ta" leads and "cabo" follows "cai". Words that differ only in
// case put the lower-case one first, the reverse of byte order.
TEST(LevelDataTest, WordsSortShortestFirstThenByTheLanguagesCollation) {
    struct Case {
        const char* language;
        std::vector<std::string> fileOrder;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"en", {"tea", "ate", "eat", "ta"}, {"ta", "ate", "eat", "tea"}},
        // ё sorts with е (byte order would put ёж last); the 3-letter words count letters, not bytes.
        {"ru", {"ёж", "жук", "яма", "еда", "ёлка", "ель"}, {"ёж", "еда", "ель", "жук", "яма", "ёлка"}},
        // á and ã sort beside a (byte order would put them after z); água is four letters.
        {"pt", {"cão", "cabo", "cai", "água", "azar"}, {"cai", "cão", "água", "azar", "cabo"}},
        {"en", {"Tea", "tea"}, {"tea", "Tea"}},
    };
    for (const Case& c : cases) {
        const LevelData level(ListOf(c.fileOrder), c.language);
        EXPECT_EQ(WordTexts(level), c.expected) << c.language;
    }
}

TEST(LevelDataTest, ListLevelIgnoresGridKeys) {
    // The id is a number here and is still read as text. Coin indices are an empty optional for a
    // list level, even though the file gives some.
    const LevelData level(R"({"id": 7, "type": 1, "letters": "tea", "rowCount": 4, "colCount": 5,
        "words": [{"word": "tea", "awardCoins": true, "vertical": true, "rowIndex": 2, "colIndex": 1,
                   "coinIndices": [0, 1]}]})");
    EXPECT_EQ(level.LevelType(), LevelData::Type::List);
    EXPECT_EQ(level.Id(), "7");
    EXPECT_EQ(level.BoardRows(), 0);
    EXPECT_EQ(level.BoardCols(), 0);
    const WordData& word = level.Words().at(0);
    EXPECT_TRUE(word.AwardCoins());
    EXPECT_FALSE(word.IsVerticalOnBoard());
    EXPECT_EQ(word.BoardRowStartIndex(), 0);
    EXPECT_EQ(word.BoardColStartIndex(), 0);
    EXPECT_FALSE(word.CoinIndices().has_value());
}

TEST(LevelDataTest, AbsentKeysTakeTheirDefaults) {
    const LevelData level(R"({"words": [{"word": "ab"}]})");
    EXPECT_EQ(level.LevelType(), LevelData::Type::Grid);
    EXPECT_EQ(level.Id(), "");
    EXPECT_EQ(level.Letters(), "");
    EXPECT_EQ(level.BoardRows(), 0);
    // A second level is needed because the first has a board of 0 by 0, on which no word fits. In
    // a grid, absent coin indices give an empty list, not an empty optional.
    const LevelData gridWithBoard(R"({"rowCount": 1, "colCount": 3, "words": [{"word": "ab"}]})");
    const WordData& word = gridWithBoard.Words().at(0);
    EXPECT_FALSE(word.AwardCoins());
    ASSERT_TRUE(word.CoinIndices().has_value());
    EXPECT_TRUE(word.CoinIndices()->empty());
}

// t e a
// . . t
// . . e
const char* kCrossing = R"({"id": "9", "letters": "tea", "rowCount": 3, "colCount": 3, "words": [
    {"word": "tea", "rowIndex": 0, "colIndex": 0, "coinIndices": [2, 1]},
    {"word": "ate", "vertical": true, "rowIndex": 0, "colIndex": 2}]})";

// Sorting puts "ate" before "tea", so Words()[1] is "tea" although the file lists it first. Lookup
// by text ignores case, and coin indices keep the order of the file.
TEST(LevelDataTest, LookupsByTextDirectionAndCell) {
    const LevelData level(kCrossing);
    ASSERT_NE(level.GetLevelWordData("TEA"), nullptr);
    EXPECT_EQ(level.GetLevelWordData("TEA")->Word(), "tea");
    EXPECT_EQ(level.GetLevelWordData("eat"), nullptr);
    EXPECT_EQ(level.Words()[1].CoinIndices(), (std::vector<int>{2, 1}));

    // Arguments are direction, row and column. The direction settles a crossing: cell (0, 2)
    // belongs to both words, and asking for the horizontal one gives "tea".
    EXPECT_EQ(level.GetLevelWordData(true, 2, 2)->Word(), "ate");
    EXPECT_EQ(level.GetLevelWordData(false, 0, 2)->Word(), "tea");
    EXPECT_EQ(level.GetLevelWordData(false, 1, 2), nullptr);

    struct Case {
        int row;
        int col;
        const char* word;
        int letterIndex;
    };
    const Case cases[] = {
        {0, 2, "ate", 0},  // the crossing: ate sorts before tea
        {0, 1, "tea", 1},
        {2, 2, "ate", 2},
        {1, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        // The start value is no possible result, so the last case shows that a miss sets the index
        // to 0 rather than leaving it alone.
        int letterIndex = -5;
        const WordData* word = level.GetLevelWordData(c.row, c.col, letterIndex);
        EXPECT_EQ(word ? word->Word() : "none", c.word ? c.word : "none") << c.row << "," << c.col;
        EXPECT_EQ(letterIndex, c.letterIndex) << c.row << "," << c.col;
    }
}

TEST(LevelDataTest, CellLookupCountsCyrillicLettersNotBytes) {
    const LevelData level(R"({"rowCount": 1, "colCount": 4, "words": [{"word": "ёлка"}]})", "ru");
    int letterIndex = 0;
    ASSERT_NE(level.GetLevelWordData(0, 3, letterIndex), nullptr);
    EXPECT_EQ(letterIndex, 3);
    EXPECT_EQ(level.Words()[0].Letter(3), "а");
    // Column 4 is one past the last letter. Going by the word's eight bytes would still find it
    // there.
    EXPECT_EQ(level.GetLevelWordData(0, 4, letterIndex), nullptr);
}

TEST(LevelDataTest, GridLevelWithAWordOffTheBoardIsRejected) {
    // On three columns "tease" ends in column 4, and "tea" going down from row 1 ends in row 3,
    // both past the last index 2. One such word empties the whole level, including the "tea" that
    // fits beside "tease".
    const char* offBoard[] = {
        R"({"id": "3", "rowCount": 3, "colCount": 3, "words": [{"word": "tea"}, {"word": "tease"}]})",
        R"({"id": "3", "rowCount": 3, "colCount": 3, "words": [{"word": "tea", "vertical": true, "rowIndex": 1}]})",
        R"({"id": "3", "rowCount": 3, "colCount": 3, "words": [{"word": "tea", "colIndex": -1}]})",
        R"({"id": "3", "words": [{"word": "tea"}]})",
        // Starts near the int limit: the end would wrap round to a negative index on the board.
        R"({"id": "3", "rowCount": 3, "colCount": 3, "words": [{"word": "tea", "vertical": true, "rowIndex": 2147483647}]})",
        R"({"id": "3", "rowCount": 3, "colCount": 3, "words": [{"word": "tea", "colIndex": 2147483646}]})",
    };
    for (const char* text : offBoard) {
        engine::LogCapture log;
        const LevelData level(text);
        EXPECT_TRUE(level.Words().empty()) << text;
        EXPECT_TRUE(level.IsRejected()) << text;
        EXPECT_TRUE(log.Contains("Level 3 rejected")) << text;
        int letterIndex = 0;
        EXPECT_EQ(level.GetLevelWordData(0, 0, letterIndex), nullptr);
    }
    engine::LogCapture log;
    const LevelData fits(kCrossing);
    EXPECT_FALSE(fits.IsRejected());
    EXPECT_EQ(fits.Words().size(), 2u);
    EXPECT_FALSE(log.Contains("rejected"));
}

// The single word runs across from row 0, column 0, so it fits a board with three or more columns.
std::string GridOf(int rows, int cols) {
    return fmt::format(R"({{"id": "5", "letters": "tea", "rowCount": {}, "colCount": {}, "words": [{{"word": "tea"}}]}})",
                       rows, cols);
}

// Numbers the words w000, w001 and so on, so that no two are alike.
std::string ListWithWords(int count) {
    std::string words;
    for (int i = 0; i < count; ++i) {
        words += fmt::format(R"({}{{"word": "w{:03}"}})", i ? ", " : "", i);
    }
    return R"({"id": "5", "type": 1, "letters": "tea", "words": [)" + words + "]}";
}

std::string ListWithLetters(const std::string& letters) {
    return R"({"id": "5", "type": 1, "letters": ")" + letters + R"(", "words": [{"word": "tea"}]})";
}

// The limits themselves still pass: 30 rows, 30 columns, 100 words and 12 letters, with one more
// of any refused. Board size does not matter for a list level, so 31 by 31 is accepted there. A
// refused level differs from one with a word off the board in its log text, "refused" instead of
// "rejected", though IsRejected is true for both.
TEST(LevelDataTest, ALevelPastTheSizeLimitsIsRefusedAndLeftEmpty) {
    const struct {
        std::string text;
        bool refused;
    } cases[] = {
        {GridOf(30, 30), false},
        {GridOf(31, 30), true},
        {GridOf(30, 31), true},
        {GridOf(2000000000, 1), true},
        {R"({"id": "5", "type": 1, "rowCount": 31, "colCount": 31, "words": [{"word": "tea"}]})", false},
        {ListWithWords(100), false},
        {ListWithWords(101), true},
        {ListWithLetters("abcdefghijkl"), false},
        {ListWithLetters("abcdefghijklm"), true},
        {ListWithLetters("абвгдеёжзийк"), false},  // twelve letters in 24 bytes
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        const LevelData level(c.text);
        EXPECT_EQ(level.IsRejected(), c.refused) << c.text;
        EXPECT_EQ(level.Words().empty(), c.refused) << c.text;
        EXPECT_EQ(log.Contains("Level 5 refused"), c.refused) << c.text;
        if (c.refused) {
            // Nothing of it is read, as with a file that is not a level at all.
            EXPECT_EQ(level.Id(), "");
            EXPECT_EQ(level.Letters(), "");
            EXPECT_EQ(level.LevelType(), LevelData::Type::Grid);
            EXPECT_EQ(level.BoardRows(), 0);
            EXPECT_EQ(level.BoardCols(), 0);
        }
    }
}

TEST(LevelDataTest, ParsesOnceAndOnlyOnFirstUse) {
    LevelData level(kCrossing);
    // These numbers are set from outside and are not part of the JSON, so they can be read back
    // without a parse. BoardRows is the first call here that needs the content.
    level.SetGameLevelNumber(12);
    level.SetPackIndex(2);
    level.SetLevelIndex(3);
    level.SetPackLevelNumber(4);
    EXPECT_EQ(level.GameLevelNumber(), 12);
    EXPECT_EQ(level.PackLevelNumber(), 4);
    EXPECT_TRUE(level.IsValidLevel());
    EXPECT_FALSE(level.IsLoaded()) << "numbering and the validity check never parse";
    EXPECT_EQ(level.BoardRows(), 3);
    EXPECT_TRUE(level.IsLoaded());
}

TEST(LevelDataTest, FileLevelIsReadOnFirstUse) {
    const auto file = std::filesystem::temp_directory_path() / fmt::format("glyphstead_level_{}.json", ::getpid());
    std::ofstream(file) << kCrossing;
    const LevelData level = LevelData::FromFile(file, "en");
    // Removing the file between creation and first use proves that FromFile does not read it.
    // IsLoaded has to be checked before Words, which triggers the read.
    std::filesystem::remove(file);
    engine::LogCapture log;
    EXPECT_FALSE(level.IsLoaded());
    EXPECT_EQ(level.Words().size(), 0u) << "the file was gone when first used";
    EXPECT_TRUE(log.Contains("Cannot read level file"));

    std::ofstream(file) << kCrossing;
    const LevelData present = LevelData::FromFile(file, "en");
    EXPECT_EQ(present.Id(), "9");
    std::filesystem::remove(file);
}

TEST(LevelDataTest, TextThatIsNotAnObjectCountsAsParsedAndStaysEmpty) {
    for (const char* text : {"not json", "[1, 2]", ""}) {
        engine::LogCapture log;
        const LevelData level(text);
        EXPECT_TRUE(level.Words().empty());
        EXPECT_TRUE(level.IsLoaded());
        EXPECT_FALSE(level.IsValidLevel());
        EXPECT_TRUE(log.Contains("not a JSON object")) << text;
        // Clearing the capture separates the first parse from the next getter. Text that fails to
        // parse must still count as loaded, or each getter would parse and log it again.
        log.Clear();
        EXPECT_EQ(level.Id(), "");
        EXPECT_FALSE(log.Contains("not a JSON object")) << "parsed once only";
    }
}

// The check asks for the key, not for a usable board: 0 passes, while null or no key fails. A
// plain list level therefore does not count as valid here.
TEST(LevelDataTest, ValidityNeedsANonNullRowCount) {
    EXPECT_TRUE(LevelData(R"({"rowCount": 0})").IsValidLevel());
    EXPECT_FALSE(LevelData(R"({"rowCount": null})").IsValidLevel());
    EXPECT_FALSE(LevelData(R"({"type": 1})").IsValidLevel());
}

} // namespace
} // namespace PTQ
