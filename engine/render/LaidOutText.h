#pragma once
#include <cstddef>
#include <string>
#include <vector>
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"

namespace engine {

// A text set in a box: its lines, the runs of one colour the renderer draws, and where each
// code point sits (for letter effects). Positions are in design units, in the box's space.
struct LaidOutText {
    struct Glyph {
        char32_t codePoint = 0;
        std::size_t index = 0; // code point index in the text without tags; line breaks count
        Rect rect;             // advance box: pen position, advance width, line height
        std::size_t line = 0;
        Color color;
    };
    struct Run {
        std::string text;      // UTF-8
        Vec2 position;         // top-left of the run's line box
        float width = 0.0f;
        Color color;
    };
    struct Line {
        Rect rect;
        std::size_t firstGlyph = 0;
        std::size_t glyphCount = 0;
    };

    float fontSize = 0.0f;       // the size used (the best fit when asked)
    std::vector<Line> lines;
    std::vector<Run> runs;
    std::vector<Glyph> glyphs;
    Rect bounds;                 // around every line
    bool fits = true;            // inside the box, with no word cut to fit the width
};

} // namespace engine
