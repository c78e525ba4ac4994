/*
 * Draws a text's code points one by one around a circle instead of in a line. LetterRects works
 * out a box for each letter, and Draw turns each box into its own text command with a scaled copy
 * of the style. Both split the same text, so box k belongs to letter k.
 */
#include "game/menus/LevelPreviewText.h"
#include <cmath>
#include <numbers>
#include "engine/text/CodePoints.h"

namespace PTQ {

std::vector<engine::Rect> LevelPreviewText::LetterRects() {
    const std::size_t count = engine::CodePoints::Length(GetText());
    std::vector<engine::Rect> rects;
    rects.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        // With four letters and a radius of 72, letter 1 has turned a quarter, which puts its
        // centre at (-72, 0), left of the pivot. An empty text skips the loop, so the count is
        // never zero here.
        const float turn = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(count);
        const engine::Vec2 centre{-radius * std::sin(turn), radius * std::cos(turn)};
        // A letter the layout did not place (no fonts to measure with) keeps a square of the font size.
        const engine::Rect glyph = GlyphRect(k).value_or(engine::Rect{0.0f, 0.0f, FontSize(), FontSize()});
        // Rectangles start at their lowest corner, so half the glyph's size is taken off the
        // centre.
        rects.push_back({centre.x - glyph.width * 0.5f, centre.y - glyph.height * 0.5f, glyph.width, glyph.height});
    }
    return rects;
}

void LevelPreviewText::Draw(engine::DrawList& list, const engine::DrawPlacement& placement, float alpha) {
    const std::vector<std::string> letters = engine::CodePoints::Split(GetText());
    if (letters.empty()) {
        return;
    }
    const std::vector<engine::Rect> rects = LetterRects();
    // A copy, so that scaling it below does not build up in the component from frame to frame.
    engine::TextStyle drawn = Style();
    const float colorAlpha = color.a / 255.0f;
    drawn.color = color;
    // The fill takes the component's colour whole, while the outline and shadow keep their own
    // colours and fade with its alpha.
    drawn.outlineColor = drawn.outlineColor.WithAlphaScaled(colorAlpha);
    drawn.shadowColor = drawn.shadowColor.WithAlphaScaled(colorAlpha);
    drawn.horizontal = engine::TextStyle::HorizontalAlign::Center;
    drawn.vertical = engine::TextStyle::VerticalAlign::Middle;
    // Each letter has a box of about its own size, where wrapping or best fit could change it.
    drawn.wrap = false;
    drawn.bestFit = false;
    const float scale = placement.scale;
    drawn.size *= scale;
    drawn.outlineWidth *= scale;
    drawn.shadowOffset = drawn.shadowOffset * scale;
    for (std::size_t k = 0; k < letters.size() && k < rects.size(); ++k) {
        engine::DrawText& command = list.Text(letters[k], placement.RectFor(rects[k]), drawn);
        command.pose = placement.pose;
        command.pose.alpha = alpha;
    }
}

} // namespace PTQ
