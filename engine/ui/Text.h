#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include "engine/core/FrameChanges.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/LaidOutText.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"

namespace engine {

// UTF-8 text set in the object's rectangle: face and weight, size, alignment, wrapping, best
// fit, outline, drop shadow and colour tags. The colour is the graphic's colour. Its layout
// (lines and where each letter sits) is computed on demand with the same fonts the renderer
// uses, so letter effects can start from a letter's place.
class Text : public Graphic, public LayoutSource {
public:
    // The fonts every Text measures with; the app hands in the renderer's.
    static void UseFonts(std::shared_ptr<FontLibrary> fonts);
    static FontLibrary* Fonts();

    const std::string& GetText() const { return text; }
    void SetText(std::string_view value) { FrameChanges::Assign(text, value); }

    // The style's colour becomes the graphic's colour.
    const TextStyle& Style() const { return style; }
    void SetStyle(TextStyle value);
    float FontSize() const { return style.size; }
    void SetFontSize(float size) { FrameChanges::Assign(style.size, size); }
    void SetFace(std::string face, FontWeight weight);
    void SetAlignment(TextStyle::HorizontalAlign horizontal, TextStyle::VerticalAlign vertical);
    void SetWrap(bool wrap) { FrameChanges::Assign(style.wrap, wrap); }
    void SetBestFit(bool enabled, float minSize, float maxSize);
    void SetOutline(float width, Color outlineColor);
    void SetShadow(bool enabled, Vec2 offset, Color shadowColor);
    void SetRichText(bool enabled) { FrameChanges::Assign(style.richText, enabled); }

    // The text laid out in the object's rectangle, in design units from its top-left corner, y down.
    const LaidOutText& Layout();
    // A letter's advance box in the object's own space (y up), by code point index without tags.
    std::optional<Rect> GlyphRect(std::size_t index);

    void Draw(DrawList& list, const DrawPlacement& placement, float alpha) override;
    LayoutSizes LayoutSizesAlong(int axis) override;

private:
    struct Cached {
        std::string text;
        TextStyle style;
        Rect box;
        LaidOutText layout;
        bool valid = false;
    };

    const LaidOutText& LayoutIn(Cached& cache, const Rect& box, const TextStyle& boxStyle);

    std::string text;
    TextStyle style;
    Cached current;
    Cached unwrapped;
    Cached wrapped;
};

} // namespace engine
