#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "engine/render/Color.h"

namespace engine {

// Colour tags in text: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=yellow> up to </color>,
// nested. A tag that is not one of these stays in the text as typed.
class RichText {
public:
    struct Span {
        std::string text;
        Color color;
    };

    // The text cut into spans of one colour each; base colours what no tag covers.
    static std::vector<Span> Parse(std::string_view text, Color base);
};

} // namespace engine
