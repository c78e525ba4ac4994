#include "game/gameplay/WordSet.h"
#include <string>
#include <utility>
#include <gtest/gtest.h>

namespace PTQ {
namespace {

TEST(WordSetTest, WordsOfTheTextAndCopiedWordsSurviveAMoveAndACopy) {
    // Short enough to sit inside the string itself, so moving the set moves the text's bytes.
    WordSet words(std::string("cat\ndog"));
    const std::string_view text = words.Text();
    words.Add(text.substr(0, 3));
    words.Add(text.substr(4, 3));
    words.Add(std::string("owl"));
    words.Add("");
    words.Add(text.substr(0, 3));
    words.Add(std::string("cat"));
    EXPECT_EQ(words.Size(), 4u) << "each word once, wherever it came from";

    const WordSet moved = std::move(words);
    const WordSet copied = moved;
    for (const WordSet* set : {&moved, &copied}) {
        for (const char* word : {"cat", "dog", "owl", ""}) {
            EXPECT_TRUE(set->Contains(word)) << word;
        }
        for (const char* word : {"ca", "cat\n", "dogs", "t\nd"}) {
            EXPECT_FALSE(set->Contains(word)) << word;
        }
    }
    EXPECT_FALSE(WordSet().Contains("")) << "an empty set holds not even the empty word";
}

// Without room made first the table grows many times on the way; every word must still be found.
TEST(WordSetTest, GrowsToHoldManyWords) {
    WordSet words;
    for (int i = 0; i < 50000; ++i) {
        words.Add("word" + std::to_string(i));
    }
    EXPECT_EQ(words.Size(), 50000u);
    for (int i = 0; i < 50000; i += 7) {
        EXPECT_TRUE(words.Contains("word" + std::to_string(i))) << i;
    }
    EXPECT_FALSE(words.Contains("word50000"));
    EXPECT_FALSE(words.Contains("word-1"));
}

} // namespace
} // namespace PTQ
