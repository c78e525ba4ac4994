/*
 * Checks the UTF-8 helpers in CodePoints from two sides: calls that count and cut text by letter,
 * and calls that turn single code points into bytes and back. The accented and Cyrillic samples
 * take two bytes a letter, so an answer given in bytes would differ from the expected one.
 */
#include "engine/text/CodePoints.h"
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>

namespace engine {
namespace {

TEST(CodePointsTest, LengthCountsLettersNotBytes) {
    struct Case {
        const char* text;
        std::size_t letters;
    };
    const Case cases[] = {
        {"", 0}, {"tea", 3}, {"ёлка", 4}, {"água", 4}, {"cão", 3}, {"ПРИВЕТ", 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodePoints::Length(c.text), c.letters) << c.text;
    }
}

TEST(CodePointsTest, LetterAtIndexAndSubstringStayOnLetterBoundaries) {
    EXPECT_EQ(CodePoints::At("ёлка", 0), "ё");
    EXPECT_EQ(CodePoints::At("cão", 1), "ã");
    EXPECT_EQ(CodePoints::At("cão", 3), "");
    // The á takes bytes 0 and 1, so a cut by bytes would start in the middle of it.
    EXPECT_EQ(CodePoints::Substring("água", 1, 2), "gu");
    EXPECT_EQ(CodePoints::Substring("ёлка", 0, 2), "ёл");
    // A count past the end is cut to what is left, and a start past the end gives an empty string.
    EXPECT_EQ(CodePoints::Substring("ёлка", 3, 10), "а");
    EXPECT_EQ(CodePoints::Substring("ёлка", 9, 1), "");
}

TEST(CodePointsTest, SplitGivesOneEntryPerLetter) {
    EXPECT_EQ(CodePoints::Split("cão"), (std::vector<std::string>{"c", "ã", "o"}));
    EXPECT_EQ(CodePoints::Split("ёж"), (std::vector<std::string>{"ё", "ж"}));
    EXPECT_TRUE(CodePoints::Split("").empty());
}

TEST(CodePointsTest, EncodeWritesEachCodePointInAsFewBytesAsItNeeds) {
    struct Case {
        char32_t codePoint;
        const char* utf8;
    };
    // The values sit on both sides of each change in length: 7F is the last to fit one byte, 7FF
    // the last in two, 800 the first in three.
    const Case cases[] = {
        {U'a', "a"}, {U'\x7F', "\x7F"}, {U'ã', "ã"}, {U'ё', "ё"}, {U'\x7FF', "\xDF\xBF"},
        {U'\x800', "\xE0\xA0\x80"}, {U'€', "€"}, {U'\xFFFD', "\xEF\xBF\xBD"}, {U'\x1F600', "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodePoints::Encode(c.codePoint), c.utf8) << static_cast<std::uint32_t>(c.codePoint);
    }
}

TEST(CodePointsTest, DecodeReadsOneCodePointAndStepsOverIt) {
    // Offsets are in bytes: Ж fills 1 and 2, the stray byte is 3, € fills 4 to 6. A bad byte reads
    // as nullopt yet still moves the offset by one, so a decoding loop cannot get stuck.
    const std::string text = "aЖ\xff€";
    const struct {
        std::size_t offset;
        std::optional<char32_t> read;
        std::size_t next;
    } cases[] = {{0, U'a', 1}, {1, U'Ж', 3}, {3, std::nullopt, 4}, {4, U'€', 7}};
    for (const auto& c : cases) {
        std::size_t offset = c.offset;
        EXPECT_EQ(CodePoints::Decode(text, offset), c.read) << "at " << c.offset;
        EXPECT_EQ(offset, c.next) << "at " << c.offset;
    }
}

TEST(CodePointsTest, IllFormedBytesCountAsOneLetterEachAndAreKept) {
    const std::string text = "a\xC3z";  // a lead byte with no continuation
    EXPECT_EQ(CodePoints::Length(text), 3u);
    const auto letters = CodePoints::Split(text);
    ASSERT_EQ(letters.size(), 3u);
    EXPECT_EQ(letters[1], "\xC3");
    // Joining the pieces must give back the same bytes, with no replacement character put in.
    EXPECT_EQ(letters[0] + letters[1] + letters[2], text);
}

} // namespace
} // namespace engine
