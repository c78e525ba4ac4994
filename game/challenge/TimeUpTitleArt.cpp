/*
 * Draws the title as rounded bars from a small table of strokes. Word gives the letter shapes, Lay
 * sets them side by side on one line, and Bar turns a single stroke into a rotated image with
 * round ends. Build measures the laid-out word, scales it to the room it is given, and draws all
 * the strokes three times, once for each layer.
 */
#include "game/challenge/TimeUpTitleArt.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"

namespace PTQ {

namespace {

// Letters are drawn in a box 100 units tall, y up from the baseline.
constexpr float kLetterHeight = 100.0f;
constexpr float kStroke = 22.0f;
constexpr float kOutline = 9.0f;
// Strokes are centre lines, so Lay adds kStroke to get the clear space between their edges. Two
// outlines of 9 take 18 of these 24 units and leave 6.
constexpr float kLetterGap = 24.0f;
constexpr float kWordGap = 84.0f;
// The apostrophe sits close to its neighbours.
constexpr float kMarkGap = 10.0f;
constexpr engine::Vec2 kShadowOffset{0.0f, -10.0f};

// The centre line of a bar; its thickness is chosen when it is drawn.
struct Stroke {
    engine::Vec2 from;
    engine::Vec2 to;
};

// A negative width stands for the space between words. A width of 0 is a real letter made of one
// upright stroke.
struct Letter {
    float width = 0.0f;
    std::vector<Stroke> strokes;
    bool mark = false;
};

// T I M E ' S, a gap, U P.
std::vector<Letter> Word() {
    return {
        {64, {{{0, 100}, {64, 100}}, {{32, 100}, {32, 0}}}},
        {0, {{{0, 100}, {0, 0}}}},
        {78, {{{0, 0}, {0, 100}}, {{0, 100}, {39, 48}}, {{39, 48}, {78, 100}}, {{78, 100}, {78, 0}}}},
        {54, {{{0, 0}, {0, 100}}, {{0, 100}, {54, 100}}, {{0, 52}, {44, 52}}, {{0, 0}, {54, 0}}}},
        {0, {{{2, 104}, {-2, 74}}}, true},
        {58, {{{58, 100}, {0, 100}}, {{0, 100}, {0, 52}}, {{0, 52}, {58, 52}}, {{58, 52}, {58, 0}}, {{58, 0}, {0, 0}}}},
        {-1, {}},
        {60, {{{0, 100}, {0, 0}}, {{0, 0}, {60, 0}}, {{60, 0}, {60, 100}}}},
        {56, {{{0, 0}, {0, 100}}, {{0, 100}, {56, 100}}, {{56, 100}, {56, 50}}, {{56, 50}, {0, 50}}}},
    };
}

// Every stroke placed along the line, letters left to right from x 0; the width of the whole.
std::vector<Stroke> Lay(float& width) {
    std::vector<Stroke> placed;
    float x = 0.0f;
    bool first = true;
    bool afterMark = false;
    for (const Letter& letter : Word()) {
        if (letter.width < 0.0f) {
            // The next letter adds kLetterGap itself, so only the difference goes in here: 60 now
            // and 24 + 22 then make 84 clear units plus one stroke.
            x += kWordGap - kLetterGap;
            continue;
        }
        if (!first) {
            x += (letter.mark || afterMark ? kMarkGap : kLetterGap) + kStroke;
        }
        first = false;
        afterMark = letter.mark;
        for (const Stroke& stroke : letter.strokes) {
            placed.push_back({{stroke.from.x + x, stroke.from.y}, {stroke.to.x + x, stroke.to.y}});
        }
        x += letter.width;
    }
    width = x;
    return placed;
}

// One rounded bar from end to end, its round caps past both ends.
void Bar(const engine::UIBuilder& layer, const Stroke& stroke, float thickness, engine::Vec2 offset, engine::Color color) {
    const engine::Vec2 along = stroke.to - stroke.from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    const engine::UIBuilder bar = layer.Child("Stroke");
    // Each round cap reaches half the thickness past its end, which adds one whole thickness to
    // the length.
    bar.Anchor({0.0f, 0.0f}).Size({length + thickness, thickness}).At((stroke.from + stroke.to) * 0.5f + offset);
    bar.Object().transform().SetRotation(std::atan2(along.y, along.x) * 180.0f / std::numbers::pi_v<float>);
    engine::Image& image = bar.AddImage(color);
    image.SetCornerRadius(thickness / 2.0f);
    image.SetRaycastTarget(false);
}

} // namespace

void TimeUpTitleArt::Build(const engine::UIBuilder& at) {
    const engine::Theme& theme = engine::Theme::Active();
    float width = 0.0f;
    const std::vector<Stroke> strokes = Lay(width);
    // The margin that holds half a stroke, the outline and the shadow's drop: 11 + 9 + 10 = 30.
    // The offset is negative, hence the minus.
    const float reach = kStroke / 2.0f + kOutline - kShadowOffset.y;
    const engine::Vec2 artSize{width + 2.0f * reach, kLetterHeight + 2.0f * reach};

    const engine::Vec2 room = at.Object().transform().Size();
    // The size is read once, so the caller must have sized the object before this call. The
    // smaller ratio keeps the whole word inside without distorting it.
    const float scale = std::min(room.x / artSize.x, room.y / artSize.y);
    const engine::UIBuilder art = at.Child("Art");
    art.Anchor({0.5f, 0.5f}).Size(artSize);
    art.Object().transform().SetLocalScale({scale, scale});

    // Shadows, then outlines, then the fill, each over the whole word.
    struct Layer {
        const char* name;
        float thickness;
        engine::Vec2 offset;
        engine::Color color;
    };
    const Layer layers[] = {
        {"Shadow", kStroke + 2.0f * kOutline, kShadowOffset, engine::Color{0, 0, 0, 90}},
        {"Outline", kStroke + 2.0f * kOutline, {}, theme.Palette("outline")},
        {"Fill", kStroke, {}, theme.Palette("coin")},
    };
    // Going layer by layer matters where letters are close: the apostrophe's outline overlaps its
    // neighbours' and would otherwise cover part of their fill.
    for (const Layer& look : layers) {
        const engine::UIBuilder layer = art.Child(look.name);
        layer.Stretch();
        for (const Stroke& stroke : strokes) {
            // Moves the word in from the lower left corner, so that outline and shadow stay within
            // the art's box.
            Bar(layer, {stroke.from + engine::Vec2{reach, reach}, stroke.to + engine::Vec2{reach, reach}}, look.thickness,
                look.offset, look.color);
        }
    }
}

} // namespace PTQ
