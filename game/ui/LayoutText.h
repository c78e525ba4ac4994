#pragma once
#include <string>
#include <string_view>
#include "engine/render/Color.h"
#include "engine/render/TextStyle.h"

namespace engine {
class Text;
class UIBuilder;
}

namespace PTQ {

// The labels and glyph icons the page layouts are drawn with. They never take a tap, so a tap
// on a label reaches the button under it.
class LayoutText {
public:
    static engine::Text& Label(const engine::UIBuilder& at, std::string text, std::string_view style,
                               engine::TextStyle::HorizontalAlign align = engine::TextStyle::HorizontalAlign::Center);
    // A label in the language in force, shrinking to half its size to fit.
    static engine::Text& LocalizedLabel(const engine::UIBuilder& at, std::string key, std::string_view style);
    static engine::Text& Icon(const engine::UIBuilder& at, std::string_view glyph, float size);
    static engine::Text& Icon(const engine::UIBuilder& at, std::string_view glyph, float size, engine::Color color);
};

} // namespace PTQ
