/*
 * Exercises the record of a level in progress through its life: derived fresh from a LevelData,
 * changed by play, written to JSON text, read back, and repaired when it no longer fits its level.
 * Whole records are compared through their written text, so a lost field or a changed key order
 * fails a test even when no accessor covers it. The repair tests load or fill a record first and
 * then hand it the level, because a record read from JSON knows nothing about the level's shape.
 */
#include "game/core/LevelSaveData.h"
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"
#include "game/core/JsonRecordWriter.h"
#include "game/core/LevelData.h"

namespace PTQ {
namespace {

// A 3x4 grid: "cat" across from (0,0), "cow" down from (0,0).
LevelData GridLevel() {
    // The words share the 'c' at (0,0), so the board has five word cells: (0,0), (0,1), (0,2),
    // (1,0) and (2,0). The fourth column belongs to no word. Only "cat" carries a coin, on letter
    // 1.
    return LevelData(R"({"id": "g1", "type": 0, "letters": "catow", "rowCount": 3, "colCount": 4, "words": [
        {"word": "cat", "vertical": false, "rowIndex": 0, "colIndex": 0, "awardCoins": true, "coinIndices": [1]},
        {"word": "cow", "vertical": true, "rowIndex": 0, "colIndex": 0}]})");
}

// Goes through the same writer for every comparison, so equal strings mean equal values in the
// same key order.
std::string Written(const LevelSaveData& record) {
    return JsonRecordWriter::ConvertToJsonString(record.Save());
}

TEST(LevelSaveDataTest, FreshGridRecordMarksTheCellsOfItsWords) {
    const LevelData level(R"({"id": "g", "type": 0, "rowCount": 3, "colCount": 4,
        "words": [{"word": "tea", "vertical": false, "rowIndex": 0, "colIndex": 0}]})");
    const LevelSaveData fresh(level);
    // A grid cell holds a character code: 32, a space, marks a word's cell whose letter is not
    // shown yet, and 0 marks a cell outside every word. "tea" fills columns 0 to 2 of row 0, which
    // gives [32,32,32,0]. Each word also gets one hint flag per letter, while coins_claimed has no
    // entry until a coin is claimed.
    EXPECT_EQ(Written(fresh),
              "{\"found_words\":[],\"hint_indices\":[{\"key\":\"tea\",\"value\":[false,false,false]}],"
              "\"character_grid\":[[32,32,32,0],[0,0,0,0],[0,0,0,0]],\"extra_words\":0,\"current_score\":0,"
              "\"coins_claimed\":[],\"letter_reveal_counter\":0,\"letter_reveal_active\":false,"
              "\"letter_reveal_row\":0,\"letter_reveal_col\":0}");
    EXPECT_FALSE(fresh.HasChanged());
}

TEST(LevelSaveDataTest, FreshListRecordHasNoGridAndOneFlagListPerWord) {
    const LevelData level(R"({"id": "l", "type": 1, "words": [{"word": "ёж"}, {"word": "sea"}]})");
    const nlohmann::ordered_json saved = LevelSaveData(level).Save();
    EXPECT_EQ(saved["character_grid"], nlohmann::ordered_json::array());
    ASSERT_EQ(saved["hint_indices"].size(), 2u);
    EXPECT_EQ(saved["hint_indices"][0]["key"], "ёж");
    // "ёж" is two characters but four bytes in UTF-8, so a size of 2 shows that flags are counted
    // per character.
    EXPECT_EQ(saved["hint_indices"][0]["value"].size(), 2u);
}

TEST(LevelSaveDataTest, WhatCountsAsChanged) {
    const LevelData level = GridLevel();
    LevelSaveData record(level);
    record.currentScore = 50;
    // The claim itself is valid, since letter 1 of "cat" carries the coin; it still does not make
    // the record count as changed.
    record.ClaimCoin(level.Words()[0], 1);
    EXPECT_FALSE(record.HasChanged()) << "score and coins alone";
    LevelSaveData bonus(level);
    bonus.extraWords = 1;
    EXPECT_TRUE(bonus.HasChanged());
    LevelSaveData hinted(level);
    ASSERT_TRUE(hinted.SetHintIndexUsed("cow", 2));
    EXPECT_TRUE(hinted.HasChanged());
}

TEST(LevelSaveDataTest, SavedRecordReadsBackTheSame) {
    const LevelData level = GridLevel();
    LevelSaveData record(level);
    // Nearly every field is moved off its default, so one that Save or the reading constructor
    // forgot would show up in the text comparison.
    record.foundWords = {"cat"};
    record.SetHintIndexUsed("cow", 1);
    record.SetCharacter(0, 0, U'c');
    // This is the Cyrillic letter, code 1072, which looks like a Latin "a"; it proves that codes
    // beyond ASCII survive the trip.
    record.SetCharacter(0, 1, U'а');
    record.ClaimCoin(level.Words()[0], 1);
    record.extraWords = 2;
    record.currentScore = 30;
    record.letterRevealShownCounter = 1;
    record.isLetterRevealActive = true;
    record.letterRevealRow = 2;
    record.letterRevealCol = 0;
    const std::string text = Written(record);
    // nlohmann::json sorts object keys, so the parsed input arrives in another order than it was
    // written. The texts can match only because Save fixes the order itself.
    const LevelSaveData read(nlohmann::json::parse(text));
    EXPECT_EQ(Written(read), text);
    EXPECT_EQ(read.Character(0, 1), U'а');
    EXPECT_TRUE(read.IsCoinClaimed("cat", 1));
}

TEST(LevelSaveDataTest, AbsentAndUnknownKeysReadEmpty) {
    // The capture has to exist before the record is built, because the constructor is what logs.
    // The logged count of 2 includes the unknown "completed" key.
    engine::LogCapture log;
    const LevelSaveData read(nlohmann::json::parse(R"({"found_words": ["cat"], "completed": true})"));
    EXPECT_TRUE(log.Contains("Loading::an object of 2 members"));
    EXPECT_FALSE(read.isLetterRevealActive);
    EXPECT_EQ(read.currentScore, 0);
    EXPECT_TRUE(read.Characters().empty());
    EXPECT_EQ(read.foundWords, (std::vector<std::string>{"cat"}));
}

TEST(LevelSaveDataTest, MisshapenPartsAreSkippedNotThrown) {
    // Each part is wrong in its own way. A string score is not converted, and of the four hint
    // entries only the first survives: the others are a duplicate, a bare number and an entry
    // without a key.
    const LevelSaveData read(nlohmann::json::parse(R"({
        "found_words": "cat", "current_score": "12",
        "hint_indices": [{"key": "cat", "value": [true]}, {"key": "cat", "value": [false]}, 7, {"value": [true]}],
        "character_grid": [[99, -5, 1114112], "row", [32]], "coins_claimed": {"key": "cat"}})"));
    EXPECT_TRUE(read.foundWords.empty());
    EXPECT_EQ(read.currentScore, 0);
    ASSERT_EQ(read.HintIndicesUsed().Size(), 1u);
    EXPECT_TRUE(read.IsHintIndexUsed("cat", 0)) << "the first entry of a word wins";
    ASSERT_EQ(read.Characters().size(), 2u);
    // Codes run from 0 to 1114111, so -5 and 1114112 become 0 and keep their columns. The "row"
    // string is dropped entirely, which moves [32] up to row 1.
    EXPECT_EQ(read.Characters()[0], (std::vector<char32_t>{U'c', 0, 0}));
    EXPECT_TRUE(read.CoinsClaimed().Empty());
}

TEST(LevelSaveDataTest, MismatchedRecordIsRepairedAgainstItsLevelKeepingWhatFits) {
    const LevelData level = GridLevel();
    // Saved for another version of the level: a 2x2 grid, a word that is gone, short flag lists.
    LevelSaveData record(nlohmann::json::parse(R"({
        "found_words": ["cat", "dog", "CAT"],
        "hint_indices": [{"key": "dog", "value": [true, true, true]}, {"key": "cat", "value": [true]}],
        "character_grid": [[99, 120], [111, 0]],
        "coins_claimed": [{"key": "cat", "value": [false, true, true, true, true]}, {"key": "dog", "value": [true]}],
        "extra_words": 2})"));
    engine::LogCapture log;
    EXPECT_TRUE(record.RepairAgainst(level));
    EXPECT_TRUE(log.Contains("[LevelSaveData] progress of level g1 did not fit the level; repaired found words, "
                             "hint letters, coin claims, board letters"));

    // "dog" is off the board now; as a word found in the level it counts as a bonus word.
    EXPECT_EQ(record.foundWords, (std::vector<std::string>{"cat", "dog"}));
    // The entry for "dog" goes, "cat" is padded from one flag to three with its true kept, and
    // "cow" gains a list of false flags.
    ASSERT_EQ(record.HintIndicesUsed().Size(), 2u);
    EXPECT_EQ(*record.HintIndicesUsed().Find("cat"), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(*record.HintIndicesUsed().Find("cow"), (std::vector<bool>{false, false, false}));
    ASSERT_EQ(record.CoinsClaimed().Size(), 1u);
    // Five flags are cut to the three letters of "cat". The flag on letter 2 stays although the
    // level puts a coin only on letter 1, so the repair fits lengths and does not check coin
    // positions.
    EXPECT_EQ(*record.CoinsClaimed().Find("cat"), (std::vector<bool>{false, true, true}));
    // 'c' at (0,0) and 'o' at (1,0) are the level's letters; 'x' at (0,1) is not.
    ASSERT_EQ(record.Characters().size(), 3u);
    EXPECT_EQ(record.Characters()[0], (std::vector<char32_t>{U'c', U' ', U' ', 0}));
    EXPECT_EQ(record.Characters()[1], (std::vector<char32_t>{U'o', 0, 0, 0}));
    EXPECT_EQ(record.Characters()[2], (std::vector<char32_t>{U' ', 0, 0, 0}));
    // Keeping "dog" as a bonus word does not raise the stored total.
    EXPECT_EQ(record.extraWords, 2);

    // Repair must settle in one pass: a second run, or a run on a fresh record, finds nothing to
    // change and returns false.
    EXPECT_FALSE(record.RepairAgainst(level)) << "a fitting record is left alone";
    EXPECT_FALSE(LevelSaveData(level).RepairAgainst(level));
}

TEST(LevelSaveDataTest, FoundWordsTakeTheLevelsSpellingWhenRepaired) {
    const LevelData level = GridLevel();
    LevelSaveData record(level);
    record.foundWords = {"COW", "Cat"};
    engine::LogCapture log;
    EXPECT_TRUE(record.RepairAgainst(level));
    // Only the spelling changes; the order in which the words were found is kept.
    EXPECT_EQ(record.foundWords, (std::vector<std::string>{"cow", "cat"}));
    EXPECT_TRUE(log.Contains("repaired found words"));
}

TEST(LevelSaveDataTest, WritesOutsideTheRecordAreRefused) {
    const LevelData level = GridLevel();
    LevelSaveData record(level);
    // The indices sit just past the edges: rows end at 2, columns start at 0, and "cat" has
    // letters 0 to 2.
    EXPECT_FALSE(record.SetCharacter(3, 0, U'x'));
    EXPECT_FALSE(record.SetCharacter(0, -1, U'x'));
    EXPECT_FALSE(record.SetHintIndexUsed("cat", 3));
    EXPECT_FALSE(record.SetHintIndexUsed("dog", 0));
    EXPECT_FALSE(record.ClaimCoin(level.Words()[0], 5));
    // A refused claim must not leave an empty flag list behind for the word.
    EXPECT_TRUE(record.CoinsClaimed().Empty());
    EXPECT_EQ(record.Character(9, 9), LevelSaveData::NoCell);
    EXPECT_EQ(Written(record), Written(LevelSaveData(level)));
}

} // namespace
} // namespace PTQ
