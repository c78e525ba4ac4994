/*
 * Places text in a box: Layout decodes it into cells of one character and colour, breaks them into
 * lines, and gives lines, glyphs and same-coloured runs their rectangles. LayoutAtSize does this
 * for one font size, relative to the box's corner, and reports whether the result fits; best fit
 * calls it repeatedly to search for a size. Offset then moves the chosen result to the box's
 * place, once. Measure runs the same path with alignment and best fit switched off, so measured
 * and drawn text break alike.
 */
#include "engine/render/TextLayout.h"
#include <algorithm>
#include <cmath>
#include "engine/render/RichText.h"
#include "engine/text/CodePoints.h"

namespace engine {
namespace {

// Keeps the UTF-8 form beside the code point, as measuring and runs join it back into strings.
struct Cell {
    char32_t codePoint;
    std::string utf8;
    Color color;
};

// Positions in this list are what line spans and glyph indices refer to, so they count neither
// markup nor carriage returns.
std::vector<Cell> Cells(std::string_view text, const TextStyle& style) {
    std::vector<RichText::Span> spans;
    if (style.richText) {
        spans = RichText::Parse(text, style.color);
    } else {
        spans.push_back({std::string(text), style.color});
    }
    std::vector<Cell> cells;
    for (const RichText::Span& span : spans) {
        for (const char32_t c : TextLayout::Decode(span.text)) {
            // Dropped so that "\r\n" makes one line break, not a break with a stray character
            // before it.
            if (c == U'\r') continue;
            cells.push_back({c, CodePoints::Encode(c), span.color});
        }
    }
    return cells;
}

// Measures pieces of one paragraph's cells with one font.
class Measurer {
public:
    explicit Measurer(TTF_Font* font) : font(font) {}

    // Measures the piece as one string, because kerning can make it differ from the sum of its
    // characters.
    float Width(const std::vector<Cell>& cells, std::size_t begin, std::size_t end) const {
        if (begin >= end) return 0.0f;
        std::string text;
        for (std::size_t i = begin; i < end; ++i) text += cells[i].utf8;
        int width = 0;
        int height = 0;
        TTF_SizeUTF8(font, text.c_str(), &width, &height);
        return static_cast<float>(width);
    }

private:
    TTF_Font* font;
};

// A line as a range of cells; cutWord marks one that ends inside a word, which makes the text
// count as not fitting.
struct LineSpan {
    std::size_t begin;
    std::size_t end;      // exclusive, trailing spaces dropped
    bool cutWord = false;
};

// Line feeds are left out, since paragraphs are split at them before any of this is asked.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0'; }

std::size_t TrimEnd(const std::vector<Cell>& cells, std::size_t begin, std::size_t end) {
    while (end > begin && IsSpace(cells[end - 1].codePoint)) --end;
    // Stops at begin, so a line of nothing but spaces becomes empty rather than negative.
    return end;
}

// The end of the word after position i, with the spaces before it.
std::size_t NextWordEnd(const std::vector<Cell>& cells, std::size_t i, std::size_t end) {
    while (i < end && IsSpace(cells[i].codePoint)) ++i;
    while (i < end && !IsSpace(cells[i].codePoint)) ++i;
    return i;
}

// Greedy: each line takes as many whole words as fit. With characters 10 wide and a maximum of
// 100, "hello world" needs 110, so "hello" stands alone and the next line starts at cell 6.
void BreakParagraph(const std::vector<Cell>& cells, std::size_t begin, std::size_t end, bool wrap, float maxWidth,
                    const Measurer& measure, std::vector<LineSpan>& lines) {
    // An empty paragraph still adds a line, which is how blank lines keep their height.
    if (!wrap || begin == end) {
        lines.push_back({begin, TrimEnd(cells, begin, end)});
        return;
    }
    std::size_t start = begin;
    while (start < end) {
        std::size_t lineEnd = start;
        while (lineEnd < end) {
            const std::size_t candidate = NextWordEnd(cells, lineEnd, end);
            // Spaces at the end are not counted, so they cannot push a word that fits onto the
            // next line.
            if (measure.Width(cells, start, TrimEnd(cells, start, candidate)) > maxWidth) break;
            lineEnd = candidate;
        }
        bool cut = false;
        if (lineEnd == start) {
            // One word wider than the box: cut it between letters, at least one per line.
            const std::size_t wordEnd = NextWordEnd(cells, start, end);
            // Taking one character even if it is too wide guarantees progress; without it a very
            // narrow box would loop for ever.
            lineEnd = start + 1;
            while (lineEnd < wordEnd && measure.Width(cells, start, lineEnd + 1) <= maxWidth) ++lineEnd;
            cut = lineEnd < wordEnd;
        }
        lines.push_back({start, TrimEnd(cells, start, lineEnd), cut});
        // Spaces at the break are swallowed so the next line starts flush; those opening a
        // paragraph are kept.
        start = lineEnd;
        while (start < end && IsSpace(cells[start].codePoint)) ++start;
    }
}

LaidOutText LayoutAtSize(FontLibrary& fonts, const std::vector<Cell>& cells, const TextStyle& style,
                         const Rect& box, int size) {
    LaidOutText result;
    result.fontSize = static_cast<float>(size);
    TTF_Font* font = fonts.Get(style.face, style.weight, size);
    if (!font) {
        // Without a font the result has no lines and counts as not fitting, which also ends a
        // best-fit search.
        result.fits = false;
        return result;
    }
    const Measurer measure(font);

    std::vector<LineSpan> spans;
    std::size_t paragraph = 0;
    // Runs one step past the last cell to close the final paragraph, so empty text gives one empty
    // line and "a\n" gives two.
    for (std::size_t i = 0; i <= cells.size(); ++i) {
        if (i == cells.size() || cells[i].codePoint == U'\n') {
            BreakParagraph(cells, paragraph, i, style.wrap, box.width, measure, spans);
            paragraph = i + 1;
        }
    }

    const float fontHeight = static_cast<float>(TTF_FontHeight(font));
    const float lineSkip = TTF_FontLineSkip(font) * style.lineSpacing;
    // The last line counts its font height, not a full skip: three lines with skip 20 and height
    // 18 take 58.
    const float totalHeight = spans.empty() ? 0.0f : lineSkip * (spans.size() - 1) + fontHeight;
    float top = 0.0f;
    switch (style.vertical) {
    case TextStyle::VerticalAlign::Top: top = 0.0f; break;
    // Negative when the text is taller than the box, so it spills equally above and below.
    case TextStyle::VerticalAlign::Middle: top = (box.height - totalHeight) * 0.5f; break;
    case TextStyle::VerticalAlign::Bottom: top = box.height - totalHeight; break;
    }

    // Starts at the opposite extremes, so the first line's edges replace them.
    float left = box.width;
    float right = 0.0f;
    float widest = 0.0f;
    for (std::size_t n = 0; n < spans.size(); ++n) {
        const LineSpan& span = spans[n];
        const float width = measure.Width(cells, span.begin, span.end);
        widest = std::max(widest, width);
        float x = 0.0f;
        switch (style.horizontal) {
        case TextStyle::HorizontalAlign::Left: x = 0.0f; break;
        case TextStyle::HorizontalAlign::Center: x = (box.width - width) * 0.5f; break;
        case TextStyle::HorizontalAlign::Right: x = box.width - width; break;
        }
        const float y = top + lineSkip * n;
        left = std::min(left, x);
        right = std::max(right, x + width);
        // The glyph count so far is where this line's glyphs begin, so it must be taken before
        // they are added.
        result.lines.push_back({{x, y, width, fontHeight}, result.glyphs.size(), span.end - span.begin});
        if (span.cutWord) result.fits = false;

        float pen = 0.0f;
        for (std::size_t i = span.begin; i < span.end; ++i) {
            // The character's width is the growth of the line's measured start, so kerning is
            // included and the glyph widths add up to the line's.
            const float next = measure.Width(cells, span.begin, i + 1);
            const Cell& cell = cells[i];
            result.glyphs.push_back({cell.codePoint, i, {x + pen, y, next - pen, fontHeight}, n, cell.color});
            // A run ends when the colour changes or a new line begins, which shows as a different
            // y.
            if (result.runs.empty() || result.runs.back().color != cell.color ||
                result.runs.back().position.y != y) {
                result.runs.push_back({"", {x + pen, y}, 0.0f, cell.color});
            }
            LaidOutText::Run& run = result.runs.back();
            run.text += cell.utf8;
            // Measured from the run's own start, which lies further right than the line's when an
            // earlier run shares the line.
            run.width = x + next - run.position.x;
            pen = next;
        }
    }
    result.bounds = spans.empty() ? Rect{0.0f, top, 0.0f, 0.0f} : Rect{left, top, right - left, totalHeight};
    // Half a unit of slack keeps a rounding difference from failing text that fills the box.
    if (widest > box.width + 0.5f || totalHeight > box.height + 0.5f) result.fits = false;
    return result;
}

// A font size as whole units, held to what a face can sensibly be opened at.
int WholeSize(float size) {
    constexpr float Largest = 4096.0f;
    // The negated test also catches NaN, which becomes size 1.
    if (!(size >= 1.0f)) return 1;
    // Capped before the cast, so a huge size cannot overflow the int.
    return static_cast<int>(std::min(size, Largest));
}

void Offset(LaidOutText& text, Vec2 by) {
    for (auto& line : text.lines) line.rect = {line.rect.x + by.x, line.rect.y + by.y, line.rect.width, line.rect.height};
    for (auto& run : text.runs) run.position = run.position + by;
    for (auto& glyph : text.glyphs) glyph.rect = {glyph.rect.x + by.x, glyph.rect.y + by.y, glyph.rect.width, glyph.rect.height};
    text.bounds = {text.bounds.x + by.x, text.bounds.y + by.y, text.bounds.width, text.bounds.height};
}

} // namespace

// Never fails: bytes that do not form a sequence become U+FFFD and decoding goes on.
std::u32string TextLayout::Decode(std::string_view utf8) {
    std::u32string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            // A continuation byte with no lead, or a byte that cannot start a sequence.
            out += U'\uFFFD';
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            // The length test comes first, so a sequence cut off by the end of the text is not
            // read past it.
            if (i + k >= utf8.size() || (static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, the euro
            // sign.
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        if (!valid) {
            out += U'\uFFFD';
            // Skips the lead byte alone, so what follows is read afresh: C3 41 gives U+FFFD and
            // then 'A', which would otherwise be lost.
            ++i;
            continue;
        }
        out += code;
        i += extra + 1;
    }
    return out;
}

LaidOutText TextLayout::Layout(FontLibrary& fonts, std::string_view text, const TextStyle& style, const Rect& box) {
    const std::vector<Cell> cells = Cells(text, style);
    LaidOutText result;
    if (style.bestFit) {
        // Rounded inwards, up for the minimum and down for the maximum, to stay within the style's
        // range. If no whole size lies between them, the minimum's is used.
        int low = WholeSize(std::ceil(style.minSize));
        int high = std::max(low, WholeSize(std::floor(style.maxSize)));
        // The smallest size is laid out first and returned even if it does not fit, with fits
        // false to tell the caller.
        result = LayoutAtSize(fonts, cells, style, box, low);
        // Fitting shrinks as the size grows, so the largest size that fits is found by halving.
        while (low < high && result.fits) {
            // Rounds up so that low always moves: between 12 and 13 it tries 13, where rounding
            // down would try 12 for ever. From 10 to 20 with 14 the largest that fits, it tries
            // 15, 12, 13 and 14.
            const int middle = (low + high + 1) / 2;
            LaidOutText trial = LayoutAtSize(fonts, cells, style, box, middle);
            if (trial.fits) {
                low = middle;
                // Keeps the layout belonging to low, so nothing is laid out again once the search
                // ends.
                result = std::move(trial);
            } else {
                high = middle - 1;
            }
        }
    } else {
        result = LayoutAtSize(fonts, cells, style, box, WholeSize(std::round(style.size)));
    }
    // Layouts start at the corner (0, 0), so this single shift covers every path above.
    Offset(result, box.Min());
    return result;
}

// Uses the style's own size; wrapWidth matters only when the style wraps.
Vec2 TextLayout::Measure(FontLibrary& fonts, std::string_view text, const TextStyle& style, float wrapWidth) {
    TextStyle natural = style;
    natural.bestFit = false;
    natural.horizontal = TextStyle::HorizontalAlign::Left;
    natural.vertical = TextStyle::VerticalAlign::Top;
    // The height is far beyond any real text, as only the width should shape the result.
    const LaidOutText laid = Layout(fonts, text, natural, {0.0f, 0.0f, wrapWidth, 1.0e9f});
    return laid.bounds.Size();
}

} // namespace engine
