/*
 * Checks a JSON reader that refuses documents nested too deeply and can describe a value without
 * quoting it. The same texts go through its throwing and non-throwing entry points, as strings and
 * as streams, and these must agree on what is readable.
 */
#include "engine/core/JsonText.h"
#include <sstream>
#include <string>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Wraps the inner text in that many lists: a depth of 2 around nothing gives "[[]]".
std::string Nested(std::size_t depth, std::string_view inner = "") {
    return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

TEST(JsonTextTest, ReadsUpToTheDepthLimitAndRefusesDeeper) {
    // Depth means levels open at the same time. An object around lists at the limit is one too
    // many, while two lists side by side, each one short of the limit, fit into an outer one.
    // Brackets inside a string don't count, even after an escaped quote.
    const struct {
        const char* name;
        std::string text;
        bool readable;
    } cases[] = {
        {"lists at the limit", Nested(JsonText::kMaxDepth), true},
        {"lists one past it", Nested(JsonText::kMaxDepth + 1), false},
        {"objects one past it", R"({"a":)" + Nested(JsonText::kMaxDepth) + "}", false},
        {"a hundred thousand deep", Nested(100000), false},
        {"brackets inside a string do not nest", "[\"" + std::string(200, '[') + "\"]", true},
        {"an escaped quote keeps the string open", R"(["\"[[[[", )" + Nested(JsonText::kMaxDepth - 1) + "]", true},
        {"closed levels free their depth", "[" + Nested(JsonText::kMaxDepth - 1) + "," +
                                              Nested(JsonText::kMaxDepth - 1) + "]", true},
        {"not JSON", "[1,", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JsonText::Accepts(c.text), c.readable);
        EXPECT_EQ(!JsonText::ParseOrDiscarded(c.text).is_discarded(), c.readable);
        std::istringstream stream(c.text);
        EXPECT_EQ(!JsonText::ParseOrDiscarded(stream).is_discarded(), c.readable);
        if (c.readable) {
            EXPECT_EQ(JsonText::Parse(c.text), nlohmann::json::parse(c.text));
        } else {
            EXPECT_THROW(JsonText::Parse(c.text), nlohmann::json::parse_error);
            // Reading uses up a stream, so this check needs a fresh one.
            std::istringstream ordered(c.text);
            EXPECT_THROW(JsonText::ParseOrdered(ordered), nlohmann::json::parse_error);
        }
    }
}

TEST(JsonTextTest, TheRefusalSaysWhereAndWhy) {
    try {
        JsonText::Parse(Nested(JsonText::kMaxDepth + 1));
        FAIL() << "a document past the limit was read";
    } catch (const nlohmann::json::parse_error& error) {
        // The position counts from one and points at the first bracket past the limit.
        EXPECT_EQ(error.byte, JsonText::kMaxDepth + 1);
        EXPECT_NE(std::string(error.what()).find("nested deeper than 64 levels"), std::string::npos) << error.what();
    }
}

// A summary gives only type and size, so a text like "secret" never reaches the log through it.
// One entry takes the singular.
TEST(JsonTextTest, SummariesNameTheShapeNotTheContent) {
    const struct {
        nlohmann::json value;
        const char* summary;
    } cases[] = {
        {nlohmann::json{{"coins", 5}, {"levels", nlohmann::json::array()}}, "an object of 2 members"},
        {nlohmann::json::array({1, 2, 3}), "a list of 3 entries"},
        {nlohmann::json::array({1}), "a list of 1 entry"},
        {"secret", "a string"},
        {nullptr, "a null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonText::Summary(c.value), c.summary);
        EXPECT_EQ(JsonText::Summary(nlohmann::ordered_json(c.value)), c.summary);
    }
}

} // namespace
} // namespace engine
