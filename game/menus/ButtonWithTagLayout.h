#pragma once
#include <string>
#include "engine/render/Color.h"

namespace engine {
class Button;
class Text;
class UIBuilder;
}

namespace PTQ {

class ButtonWithTag;

// The pill button that leads to a level and wears that level's difficulty tag, as the home
// and end pages show it. The button takes the size `at` already has.
class ButtonWithTagLayout {
public:
    struct Parts {
        ButtonWithTag& withTag;
        engine::Button& button;
        engine::Text& label;
    };

    static Parts Build(const engine::UIBuilder& at, engine::Color sparkFrom, engine::Color sparkTo);
    // The way on of the end pages: coin-coloured sparks, the label's key localized in the
    // language in force.
    static Parts BuildEndPageButton(const engine::UIBuilder& at, std::string labelKey);
};

} // namespace PTQ
