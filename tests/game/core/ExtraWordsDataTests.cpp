/*
 * Checks that extra words are stored and looked up without regard to case, and that a bad stored
 * text yields an empty list.
 */
#include "game/core/ExtraWordsData.h"
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>
#include "game/core/JsonRecordWriter.h"
#include "game/core/Preferences.h"
#include "tests/game/core/TempSettingsStore.h"

namespace PTQ {
namespace {

TEST(ExtraWordsDataTest, WordsAreKeptAndFoundInLowerCase) {
    TempSettingsStore temp;
    ExtraWordsData words;
    words.AddWord("RIVER");
    // Lowering only ASCII letters would leave this word as it is and miss the lookup of "ёжик".
    words.AddWord("ЁЖИК");
    EXPECT_TRUE(words.ContainsWord("river"));
    EXPECT_TRUE(words.ContainsWord("River"));
    EXPECT_TRUE(words.ContainsWord("ёжик"));
    // A lookup matches whole words, not beginnings.
    EXPECT_FALSE(words.ContainsWord("rive"));
    EXPECT_EQ(JsonRecordWriter::ConvertToJsonString(nlohmann::ordered_json(words)),
              "{\"words\":[\"river\",\"ёжик\"]}");
}

TEST(ExtraWordsDataTest, ReadsItsStoredTextAndSurvivesABadOne) {
    EXPECT_EQ(ExtraWordsData(R"({"words":["a","b"]})").words, (std::vector<std::string>{"a", "b"}));
    // Empty text, broken JSON and a "words" that is no array all end in an empty list instead of
    // an exception.
    EXPECT_TRUE(ExtraWordsData("").words.empty());
    EXPECT_TRUE(ExtraWordsData("{oops").words.empty());
    EXPECT_TRUE(ExtraWordsData(R"({"words":"a"})").words.empty());
}

} // namespace
} // namespace PTQ
