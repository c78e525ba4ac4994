/*
 * Checks that case mapping follows the language passed in, and that comparing without case goes by
 * folded text. Upper and Lower are run on the same word pairs in both directions, while
 * EqualsIgnoreCase must agree with comparing two Fold results.
 */
#include "engine/text/TextCase.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TextCaseTest, UpperAndLowerByLanguage) {
    struct Case {
        const char* language;
        const char* lower;
        const char* upper;
    };
    const Case cases[] = {
        {"en", "tea", "TEA"},
        {"ru", "ёлка", "ЁЛКА"},
        {"ru", "объём", "ОБЪЁМ"},
        {"pt", "água", "ÁGUA"},
        {"pt", "cão", "CÃO"},
        {"pt", "coração", "CORAÇÃO"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextCase::Upper(c.lower, c.language), c.upper) << c.lower;
        EXPECT_EQ(TextCase::Lower(c.upper, c.language), c.lower) << c.upper;
    }
}

TEST(TextCaseTest, LanguageNotDeviceDecidesTheMapping) {
    // Turkish dotless i shows the language reaches ICU; the game's languages map i plainly.
    EXPECT_EQ(TextCase::Upper("i", "tr"), "İ");
    EXPECT_EQ(TextCase::Upper("i", "en"), "I");
    EXPECT_EQ(TextCase::Upper("i", "pt"), "I");
}

TEST(TextCaseTest, FoldingComparesWithoutCase) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // Folding removes case but keeps accents, so água and agua stay different. It may also change
    // the length: ß folds to ss, which makes Straße equal to STRASSE.
    const Case cases[] = {
        {"TEA", "tea", true},    {"ЁЛКА", "ёлка", true}, {"ÁGUA", "água", true},
        {"água", "agua", false}, {"ёлка", "елка", false}, {"Straße", "STRASSE", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextCase::EqualsIgnoreCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(TextCase::Fold(c.a) == TextCase::Fold(c.b), c.equal) << c.a << " / " << c.b;
    }
}

} // namespace
} // namespace engine
