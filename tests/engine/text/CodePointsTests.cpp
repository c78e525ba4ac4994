#include "engine/text/CodePoints.h"
#include <gtest/gtest.h>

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
    EXPECT_EQ(CodePoints::Substring("água", 1, 2), "gu");
    EXPECT_EQ(CodePoints::Substring("ёлка", 0, 2), "ёл");
    EXPECT_EQ(CodePoints::Substring("ёлка", 3, 10), "а");
    EXPECT_EQ(CodePoints::Substring("ёлка", 9, 1), "");
}

TEST(CodePointsTest, SplitGivesOneEntryPerLetter) {
    EXPECT_EQ(CodePoints::Split("cão"), (std::vector<std::string>{"c", "ã", "o"}));
    EXPECT_EQ(CodePoints::Split("ёж"), (std::vector<std::string>{"ё", "ж"}));
    EXPECT_TRUE(CodePoints::Split("").empty());
}

TEST(CodePointsTest, IllFormedBytesCountAsOneLetterEachAndAreKept) {
    const std::string text = "a\xC3z";  // a lead byte with no continuation
    EXPECT_EQ(CodePoints::Length(text), 3u);
    const auto letters = CodePoints::Split(text);
    ASSERT_EQ(letters.size(), 3u);
    EXPECT_EQ(letters[1], "\xC3");
    EXPECT_EQ(letters[0] + letters[1] + letters[2], text);
}

} // namespace
} // namespace engine
