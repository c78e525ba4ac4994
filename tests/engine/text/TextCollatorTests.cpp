/*
 * Checks that words are ordered by the rules of a language instead of by byte value, and that each
 * language asked for has one collator that callers share. The word lists go through Sorted, which
 * uses the collator's Less as the sort order.
 */
#include "engine/text/TextCollator.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

// Takes the words by value, so the caller's list stays as it was. The sort is stable: words the
// collator holds equal keep their input order.
std::vector<std::string> Sorted(std::vector<std::string> words, const char* language) {
    const TextCollator& collator = TextCollator::For(language);
    std::stable_sort(words.begin(), words.end(),
                     [&](const std::string& a, const std::string& b) { return collator.Less(a, b); });
    return words;
}

TEST(TextCollatorTest, EachLanguageSortsItsOwnWay) {
    struct Case {
        const char* language;
        std::vector<std::string> words;
        std::vector<std::string> expected;
    };
    // Accents and case only break ties: елка comes before ёлка, but both come before ель, because
    // к sorts before ь at the third letter.
    const Case cases[] = {
        {"en", {"tea", "eat", "ate"}, {"ate", "eat", "tea"}},
        {"en", {"b", "B", "a"}, {"a", "b", "B"}},
        // Byte order would put ё after я; Russian puts it with е.
        {"ru", {"ёж", "яма", "еда", "жук"}, {"еда", "ёж", "жук", "яма"}},
        {"ru", {"ёлка", "елка", "ель"}, {"елка", "ёлка", "ель"}},
        // Byte order would put água after every plain letter; Portuguese beside agua.
        {"pt", {"azul", "água", "agua", "ai"}, {"agua", "água", "ai", "azul"}},
        {"pt", {"cão", "cai", "casa", "cao"}, {"cai", "cao", "cão", "casa"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sorted(c.words, c.language), c.expected) << c.language;
    }
}

TEST(TextCollatorTest, OneSharedCollatorPerLanguage) {
    // Addresses are compared, since equal settings alone would not prove that the object is
    // shared.
    EXPECT_EQ(&TextCollator::For("ru"), &TextCollator::For("ru"));
    EXPECT_NE(&TextCollator::For("ru"), &TextCollator::For("pt"));
    EXPECT_EQ(TextCollator::For("pt").Language(), "pt");
    EXPECT_EQ(TextCollator::For("en").Compare("tea", "tea"), 0);
}

} // namespace
} // namespace engine
