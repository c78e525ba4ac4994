/*
 * Reads a list of tags, each with its level numbers, and looks up the tag of a given level by
 * taking the first one that lists it.
 */
#include "game/core/LevelTagCollection.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {
namespace {

TEST(LevelTagCollectionTest, FirstTagHoldingTheLevelWins) {
    const auto json = nlohmann::json::parse(R"({"data": [
        {"tagName": "A", "tagID": "tag_hard", "levels": [3, 7]},
        {"tagName": "B", "tagID": "tag_super_hard", "levels": [7, 9]}]})");
    LevelTagCollection tags;
    from_json(json, tags);
    struct Case {
        int level;
        const char* tag;
        const char* tagID;
    };
    // Level 7 is in both tags and takes "A" because that comes first. Level 8 is in none, so the
    // text lookups give empty strings and GetTagData gives null.
    const Case cases[] = {{3, "A", "tag_hard"}, {7, "A", "tag_hard"}, {9, "B", "tag_super_hard"}, {8, "", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(tags.GetTag(c.level), c.tag) << c.level;
        EXPECT_EQ(tags.GetTagID(c.level), c.tagID) << c.level;
    }
    EXPECT_EQ(tags.GetTagData(8), nullptr);
}

TEST(LevelTagCollectionTest, ReadsAsARecordWithAbsentFieldsKeptEmpty) {
    LevelTagCollection tags;
    ASSERT_TRUE(JsonField::ReadValue(nlohmann::json::parse(R"({"data": [{"levels": [4]}]})"), tags));
    ASSERT_EQ(tags.data.size(), 1u);
    EXPECT_EQ(tags.GetTag(4), "");
    // An empty name alone cannot tell a nameless tag from no tag; the pointer can.
    EXPECT_NE(tags.GetTagData(4), nullptr);
}

} // namespace
} // namespace PTQ
