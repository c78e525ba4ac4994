/*
 * Lays out short strings with the fixture's fonts and checks the result: glyphs per code point,
 * line breaks, sizes, alignment, best fit and colour tags. The tests share one pattern: they
 * change the fixture's style, call Lay with a box, and read glyphs, lines, bounds and the fits
 * flag from the LaidOutText. Expected widths are measured with the same fonts rather than written
 * down as numbers, so a test must measure while the style still has the size it wants to compare
 * with. One test also draws the text and looks at pixels.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "RendererFixture.h"
#include "engine/render/TextLayout.h"
#include "engine/text/CodePoints.h"

namespace engine::testing {
namespace {

// Rebuilds what each line shows by encoding its glyph range, firstGlyph up to firstGlyph +
// glyphCount, back to UTF-8. A space dropped at a wrap is therefore absent from the result: "one
// two three" broken after "two" gives "one two" and "three".
std::vector<std::string> LineTexts(const LaidOutText& text) {
    std::vector<std::string> lines;
    for (const LaidOutText::Line& line : text.lines) {
        std::string content;
        for (std::size_t i = 0; i < line.glyphCount; ++i)
            content += CodePoints::Encode(text.glyphs[line.firstGlyph + i].codePoint);
        lines.push_back(content);
    }
    return lines;
}

class TextLayoutTest : public RendererFixture {
protected:
    TextStyle style;

    LaidOutText Lay(const std::string& text, const Rect& box) { return TextLayout::Layout(*fonts, text, style, box); }
    // The box is far larger than the strings used here, so even with wrapping on they stay on one
    // line. The answer depends on the style at the moment of the call.
    float Width(const std::string& text) { return Lay(text, {0, 0, 5000, 5000}).bounds.width; }
};

TEST_F(TextLayoutTest, CyrillicAndPortugueseGlyphsReachTheScreen) {
    style.size = 120;
    for (const std::string text : {"Ёлка", "ПРИВЕТ", "água", "ÇÃO"}) {
        SCOPED_TRACE(text);
        const Rect box{40, 200, 1000, 300};
        const LaidOutText layout = Lay(text, box);
        TTF_Font* font = fonts->Get(style.face, style.weight, 120);
        ASSERT_NE(font, nullptr);
        // A font can draw a placeholder for a character it lacks, and that would light pixels too,
        // so coverage is checked before the drawing is.
        for (const LaidOutText::Glyph& glyph : layout.glyphs) EXPECT_TRUE(TTF_GlyphIsProvided32(font, glyph.codePoint));

        DrawList list;
        list.Text(text, box, style);
        Render(list);
        // Every letter lights pixels inside its own advance box.
        for (const LaidOutText::Glyph& glyph : layout.glyphs) {
            int lit = 0;
            // Positions are in design units, two to a pixel in a 540 by 960 frame, so a step of 2
            // looks at each pixel about once.
            for (float y = glyph.rect.y; y < glyph.rect.Max().y; y += 2.0f) {
                for (float x = glyph.rect.x; x < glyph.rect.Max().x; x += 2.0f) {
                    if (At(x, y).r > 128) ++lit;
                }
            }
            EXPECT_GT(lit, 20) << "letter " << glyph.index;
        }
    }
}

TEST_F(TextLayoutTest, CountsCodePointsNotBytes) {
    const LaidOutText layout = Lay("ÇÃO Ёлка", {0, 0, 2000, 200});
    // Three letters, a space and four letters make 8 glyphs, while the UTF-8 text is 14 bytes
    // long. The space has a glyph of its own, which puts Ё at index 4.
    ASSERT_EQ(layout.glyphs.size(), 8u);
    EXPECT_EQ(layout.glyphs[0].codePoint, U'Ç');
    EXPECT_EQ(layout.glyphs[4].codePoint, U'Ё');
    EXPECT_EQ(layout.glyphs[7].index, 7u);
    for (std::size_t i = 1; i < layout.glyphs.size(); ++i) {
        EXPECT_GE(layout.glyphs[i].rect.x, layout.glyphs[i - 1].rect.x) << i;
    }
    // The byte FF cannot occur in UTF-8; it becomes one replacement character and the b after it
    // is still read. The literal is split because a hex escape would otherwise take the b as
    // another digit.
    EXPECT_EQ(TextLayout::Decode("a\xFF" "b"), U"a\uFFFDb");
}

TEST_F(TextLayoutTest, WrapsAtWordBoundaries) {
    style.wrap = true;
    struct Case {
        std::string text;
        std::string widthOf; // the box is one unit wider than this text
        std::vector<std::string> lines;
        bool fits;
    };
    // Besides plain wrapping, the cases cover a line feed that breaks although the width would
    // hold more, and a single word wider than the box: it is cut between letters, and fits turns
    // false to report that.
    const std::vector<Case> cases{
        {"one two three", "one two", {"one two", "three"}, true},
        {"one two three", "three", {"one", "two", "three"}, true},
        {"one two three", "one two three", {"one two three"}, true},
        {"один два три", "один два", {"один два", "три"}, true},
        {"one\ntwo", "one two three", {"one", "two"}, true},
        {"abcdefghij", "abcde", {"abcde", "fghij"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in the width of " + c.widthOf);
        // The extra unit keeps rounding from pushing the last letter of the measured text onto the
        // next line.
        const LaidOutText layout = Lay(c.text, {0, 0, Width(c.widthOf) + 1.0f, 1000});
        EXPECT_EQ(LineTexts(layout), c.lines);
        EXPECT_EQ(layout.fits, c.fits);
    }

    style.wrap = false;
    const LaidOutText unwrapped = Lay("one two three", {0, 0, Width("one") + 1.0f, 1000});
    EXPECT_EQ(unwrapped.lines.size(), 1u);
    EXPECT_FALSE(unwrapped.fits);
}

TEST_F(TextLayoutTest, MeasureGivesTheNaturalSize) {
    // Both widths are taken before best fit is switched on, since Lay would then choose a size of
    // its own.
    const float word = Width("Água");
    const float twoWords = Width("one two");
    // Measuring ignores best fit and alignment: it is the size at style.size.
    style.bestFit = true;
    style.horizontal = TextStyle::HorizontalAlign::Right;
    EXPECT_FLOAT_EQ(TextLayout::Measure(*fonts, "Água", style).x, word);

    style.wrap = true;
    const Vec2 wrapped = TextLayout::Measure(*fonts, "one two three", style, twoWords + 1.0f);
    const Vec2 single = TextLayout::Measure(*fonts, "one two three", style);
    // The text wraps into "one two" and "three", so the wider first line sets the width.
    EXPECT_FLOAT_EQ(wrapped.x, twoWords);
    EXPECT_GT(wrapped.y, single.y * 1.5f);
}

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
    const Rect box{100, 200, 800, 600};
    using H = TextStyle::HorizontalAlign;
    using V = TextStyle::VerticalAlign;
    struct Case {
        H horizontal;
        V vertical;
        float expectedX;  // of the line's left edge, given its width w
        float expectedY;  // of the text's top, given its height h
    };
    // Measured before the loop changes the alignment; the cases rely on width and height staying
    // the same wherever the text is placed.
    const float w = Lay("Glyphstead", box).bounds.width;
    const float h = Lay("Glyphstead", box).bounds.height;
    const std::vector<Case> cases{
        {H::Left, V::Top, box.x, box.y},
        {H::Center, V::Middle, box.x + (box.width - w) / 2, box.y + (box.height - h) / 2},
        {H::Right, V::Bottom, box.Max().x - w, box.Max().y - h},
    };
    for (const Case& c : cases) {
        style.horizontal = c.horizontal;
        style.vertical = c.vertical;
        const LaidOutText layout = Lay("Glyphstead", box);
        EXPECT_NEAR(layout.lines[0].rect.x, c.expectedX, 0.5f);
        EXPECT_NEAR(layout.bounds.y, c.expectedY, 0.5f);
        EXPECT_NEAR(layout.glyphs[0].rect.x, c.expectedX, 0.5f);
    }
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    style.bestFit = true;
    style.wrap = true;
    style.minSize = 10;
    style.maxSize = 200;
    const Rect box{0, 0, 600, 200};
    const LaidOutText fitted = Lay("ПРИВЕТ, água!", box);
    EXPECT_TRUE(fitted.fits);
    EXPECT_GT(fitted.fontSize, 10.0f);
    EXPECT_LT(fitted.fontSize, 200.0f);

    style.bestFit = false;
    // One unit above the chosen size must overflow the same box, which shows that best fit did not
    // stop too early.
    style.size = fitted.fontSize + 1;
    EXPECT_FALSE(Lay("ПРИВЕТ, água!", box).fits);

    style.bestFit = true;
    const LaidOutText tooLong = Lay("a very long sentence that cannot fit", {0, 0, 100, 20});
    // Best fit stops at minSize, still 10 from above, and reports the overflow through fits
    // instead of shrinking further.
    EXPECT_EQ(tooLong.fontSize, 10.0f);
    EXPECT_FALSE(tooLong.fits);
}

TEST_F(TextLayoutTest, ColourTagsColourTheirLetters) {
    style.color = Color::White();
    const LaidOutText layout = Lay("a<color=yellow>b</color>c<color=#FF8800>d</color>", {0, 0, 1000, 200});
    ASSERT_EQ(layout.glyphs.size(), 4u);
    EXPECT_EQ(layout.glyphs[0].color, Color::White());
    EXPECT_EQ(layout.glyphs[1].color, (Color{255, 255, 0, 255}));
    EXPECT_EQ(layout.glyphs[2].color, Color::White());
    EXPECT_EQ(layout.glyphs[3].color, (Color{255, 136, 0, 255}));
    // Tags yield no glyphs but split the text into runs: a, b, c and d each differ in colour from
    // their neighbour.
    EXPECT_EQ(layout.runs.size(), 4u);

    style.richText = false;
    // With rich text off the tags are ordinary letters: 11 for the opening tag, 1 for x and 8 for
    // the closing tag.
    EXPECT_EQ(Lay("<color=red>x</color>", {0, 0, 1000, 200}).glyphs.size(), 20u);
}

} // namespace
} // namespace engine::testing
