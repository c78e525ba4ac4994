/*
 * Checks how text with colour tags is cut into spans of one colour each, and how hex and named
 * colours are read. Text outside any tag takes the base colour passed to the parser. Markup that
 * is not understood stays in the text as written.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/render/RichText.h"

namespace engine {
namespace {

constexpr Color Base{10, 20, 30, 255};
constexpr Color Yellow{255, 255, 0, 255};
constexpr Color Orange{255, 136, 0, 255};

struct Expected {
    std::string text;
    Color color;
};

// Closing a nested tag returns to the enclosing colour, so the last "o" is orange again. A
// rejected opening tag leaves its closing tag as text too. Empty input gives no spans rather than
// one empty span.
TEST(RichTextTest, SplitsTextAtColourTags) {
    struct Case {
        std::string input;
        std::vector<Expected> spans;
    };
    const std::vector<Case> cases{
        {"plain", {{"plain", Base}}},
        {"a <color=yellow>b</color> c", {{"a ", Base}, {"b", Yellow}, {" c", Base}}},
        {"<color=#FF8800>x</color>", {{"x", Orange}}},
        {"<color=\"#FF8800\">x</color>", {{"x", Orange}}},
        {"<COLOR=yellow>x</color>", {{"<COLOR=yellow>x</color>", Base}}},
        {"<color=#FF8800>o<color=yellow>y</color>o</color>", {{"o", Orange}, {"y", Yellow}, {"o", Orange}}},
        {"<color=nosuch>x</color>", {{"<color=nosuch>x</color>", Base}}},
        {"<color=#12>x", {{"<color=#12>x", Base}}},
        {"x</color>", {{"x</color>", Base}}},
        {"<b>bold</b>", {{"<b>bold</b>", Base}}},
        {"<color=yellow>unclosed", {{"unclosed", Yellow}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const std::vector<RichText::Span> spans = RichText::Parse(c.input, Base);
        // Stops here on a mismatch, since the loop indexes both lists.
        ASSERT_EQ(spans.size(), c.spans.size());
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].text, c.spans[i].text);
            EXPECT_EQ(spans[i].color, c.spans[i].color);
        }
    }
}

TEST(RichTextTest, ReadsHexAndNamedColours) {
    EXPECT_EQ(Color::FromHex("#FF8800"), Orange);
    // The last two digits are alpha: hex 80 is 128.
    EXPECT_EQ(Color::FromHex("#ff880080"), (Color{255, 136, 0, 128}));
    EXPECT_EQ(Color::FromHex("FF8800"), std::nullopt);
    EXPECT_EQ(Color::FromHex("#GG8800"), std::nullopt);
    EXPECT_EQ(Color::FromName("Yellow"), Yellow);
    EXPECT_EQ(Color::FromName("chartreuse-ish"), std::nullopt);
}

} // namespace
} // namespace engine
