#pragma once
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/ui/UIBuilder.h"

namespace PTQ {

// A language's flag drawn from plain shapes in theme colours, clipped to its rectangle, so no
// picture file is needed.
class LanguageFlag {
public:
    // One shape of the flag: where it sits as fractions of the flag (left, top, width, height;
    // it may reach past the edges, the flag clips it), a palette colour and a turn in degrees.
    struct Part {
        enum class Shape { Rectangle, Circle };
        Shape shape = Shape::Rectangle;
        float left = 0.0f, top = 0.0f, width = 1.0f, height = 1.0f;
        std::string color;
        float rotation = 0.0f;
    };

    // The parts of an authored list; a part that does not read is logged and left out.
    static std::vector<Part> ReadParts(const nlohmann::json& node, std::string_view where);
    // Replaces the holder's drawing by the parts, in order, the first at the back.
    static void Draw(const engine::UIBuilder& holder, const std::vector<Part>& parts);
};

} // namespace PTQ
