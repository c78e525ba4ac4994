/*
 * Holds a text's style and turns text, style and box into a layout or a draw command. Setters
 * write through FrameChanges::Assign, while measuring goes through LayoutIn, which lays out again
 * only when its inputs differ from the cached ones. Layout and GlyphRect share one cache, and the
 * two axes of LayoutSizesAlong have one each, so alternating between these queries does not evict
 * results. Measuring needs the shared font library, whereas Draw passes on the text and a scaled
 * style without using the cached layout.
 */
#include "engine/ui/Text.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/render/TextLayout.h"

namespace engine {

namespace {

std::shared_ptr<FontLibrary>& SharedFonts() {
    static std::shared_ptr<FontLibrary> fonts;
    return fonts;
}

// Room that no text of the game fills, for measuring a line without breaks.
constexpr float unbounded = 100000.0f;

} // namespace

void Text::UseFonts(std::shared_ptr<FontLibrary> fonts) {
    SharedFonts() = std::move(fonts);
}

FontLibrary* Text::Fonts() {
    return SharedFonts().get();
}

void Text::SetStyle(TextStyle value) {
    // Style goes first because the second line reads the colour from the stored style. Later
    // drawing and Layout take the graphic's colour, not style.color.
    FrameChanges::Assign(style, value);
    FrameChanges::Assign(color, style.color);
}

void Text::SetFace(std::string face, FontWeight weight) {
    FrameChanges::Assign(style.face, face);
    FrameChanges::Assign(style.weight, weight);
}

void Text::SetAlignment(TextStyle::HorizontalAlign horizontal, TextStyle::VerticalAlign vertical) {
    FrameChanges::Assign(style.horizontal, horizontal);
    FrameChanges::Assign(style.vertical, vertical);
}

void Text::SetBestFit(bool enabled, float minSize, float maxSize) {
    FrameChanges::Assign(style.bestFit, enabled);
    FrameChanges::Assign(style.minSize, minSize);
    FrameChanges::Assign(style.maxSize, maxSize);
}

void Text::SetOutline(float width, Color outlineColor) {
    FrameChanges::Assign(style.outlineWidth, width);
    FrameChanges::Assign(style.outlineColor, outlineColor);
}

void Text::SetShadow(bool enabled, Vec2 offset, Color shadowColor) {
    FrameChanges::Assign(style.shadow, enabled);
    FrameChanges::Assign(style.shadowOffset, offset);
    FrameChanges::Assign(style.shadowColor, shadowColor);
}

// The returned reference points into the given cache, so the next call with other inputs
// overwrites what it refers to.
const LaidOutText& Text::LayoutIn(Cached& cache, const Rect& box, const TextStyle& boxStyle) {
    // Comparing the inputs here spares the setters from having to invalidate anything: a changed
    // text, style or box simply fails to match.
    if (cache.valid && cache.text == text && cache.style == boxStyle && cache.box == box)
        return cache.layout;
    cache.text = text;
    cache.style = boxStyle;
    cache.box = box;
    cache.valid = true;
    FontLibrary* fonts = Fonts();
    if (fonts == nullptr) {
        static bool warned = false;
        if (!warned)
            Log::Warning("[Text] No fonts to measure text with; text measures as empty");
        warned = true;
        cache.layout = LaidOutText{};
        return cache.layout;
    }
    cache.layout = TextLayout::Layout(*fonts, text, boxStyle, box);
    return cache.layout;
}

const LaidOutText& Text::Layout() {
    const Vec2 size = transform().Size();
    // Works on a copy so that the graphic's current colour enters the layout and its cache key
    // without altering the stored style.
    TextStyle laid = style;
    laid.color = color;
    return LayoutIn(current, {0.0f, 0.0f, size.x, size.y}, laid);
}

// The index is matched against each glyph's own index, not its place in the list, so a letter
// without a glyph gives nullopt. With local.y = -50, height 100 and a glyph at y 10 of height 20,
// the result's y is -50 + 100 - 10 - 20 = 20.
std::optional<Rect> Text::GlyphRect(std::size_t index) {
    const LaidOutText& laid = Layout();
    const Rect local = transform().GetRect();
    for (const LaidOutText::Glyph& glyph : laid.glyphs) {
        if (glyph.index != index)
            continue;
        // From the box's top-left, y down, to the object's space, y up.
        return Rect{local.x + glyph.rect.x, local.y + local.height - glyph.rect.y - glyph.rect.height,
                    glyph.rect.width, glyph.rect.height};
    }
    return std::nullopt;
}

void Text::Draw(DrawList& list, const DrawPlacement& placement, float alpha) {
    if (text.empty())
        return;
    TextStyle drawn = style;
    // Outline and shadow fade along with the letters: a colour alpha of 51 gives 0.2, which scales
    // both of their alphas.
    const float colorAlpha = color.a / 255.0f;
    drawn.color = color;
    drawn.outlineColor = style.outlineColor.WithAlphaScaled(colorAlpha);
    drawn.shadowColor = style.shadowColor.WithAlphaScaled(colorAlpha);
    // Every length in the style has to grow together, or the outline and shadow would lose their
    // proportion to the letters: at scale 2, size 30 becomes 60 and outline width 3 becomes 6.
    if (placement.scale != 1.0f) {
        const float s = placement.scale;
        drawn.size *= s;
        drawn.minSize *= s;
        drawn.maxSize *= s;
        drawn.outlineWidth *= s;
        drawn.shadowOffset = drawn.shadowOffset * s;
    }
    DrawText& command = list.Text(text, placement.rect, drawn);
    command.pose = placement.pose;
    command.pose.alpha = alpha;
}

// Best fit is turned off so the size wanted comes from the set font size rather than from a size
// fitted to the box. Fixed alignment keeps the cached measure valid when only the alignment
// changes.
LayoutSizes Text::LayoutSizesAlong(int axis) {
    TextStyle measured = style;
    measured.bestFit = false;
    measured.horizontal = TextStyle::HorizontalAlign::Left;
    measured.vertical = TextStyle::VerticalAlign::Top;
    if (axis == 0) {
        measured.wrap = false;
        const float width = LayoutIn(unwrapped, {0.0f, 0.0f, unbounded, unbounded}, measured).bounds.width;
        return {0.0f, width, 0.0f};
    }
    // The height depends on the width the object has now, so the width must be settled before this
    // axis is asked for.
    const float width = transform().Size().x;
    const float height = LayoutIn(wrapped, {0.0f, 0.0f, width, unbounded}, measured).bounds.height;
    return {0.0f, height, 0.0f};
}

} // namespace engine
