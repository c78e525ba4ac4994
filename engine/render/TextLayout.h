#pragma once
#include <string_view>
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/LaidOutText.h"
#include "engine/render/TextStyle.h"

namespace engine {

// Sets UTF-8 text in a box: colour tags, line breaks, wrapping at word boundaries (a word
// wider than the box is cut between letters), alignment and best fit. Positions come out in
// the coordinates of box. Counts code points, never bytes.
class TextLayout {
public:
    static LaidOutText Layout(FontLibrary& fonts, std::string_view text, const TextStyle& style, const Rect& box);
    // The size text takes at style.size, wrapped to wrapWidth when style.wrap is set (a
    // content-size fitter's preferred size).
    static Vec2 Measure(FontLibrary& fonts, std::string_view text, const TextStyle& style, float wrapWidth = 1.0e9f);

    // The code points of UTF-8 text; a malformed sequence reads as U+FFFD.
    static std::u32string Decode(std::string_view utf8);
};

} // namespace engine
