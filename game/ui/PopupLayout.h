#pragma once
#include <string>
#include <string_view>
#include "engine/core/Vector2.h"
#include "engine/ui/UIBuilder.h"

namespace engine {
class Button;
class GameObject;
class Text;
}

namespace PTQ {

class Popup;

// The look the game's popups share, built with the theme: a dimmed background, a rounded
// panel that zooms in with an icon badge on its top edge, a title, a message and pill buttons
// that pop in once the panel has opened. Texts are localization keys and follow the language.
class PopupLayout {
public:
    // Makes root a popup on the "Popups" layer, hidden until shown; returns the panel.
    static engine::UIBuilder Frame(engine::GameObject& root, Popup& popup, engine::Vec2 panelSize);
    // The prompts' own open and close: out-back in, in-back out, half a second each, with sound,
    // whatever the shared tuning says.
    static void PopInAndOut(Popup& popup);
    // A round badge on the panel's top edge with a glyph of the icon font.
    static void Badge(const engine::UIBuilder& panel, std::string_view glyph);
    static engine::Text& Title(const engine::UIBuilder& panel, std::string key);
    // Wrapped, between the title and the buttons.
    static engine::Text& Message(const engine::UIBuilder& panel, std::string key, float height);
    // A wide pill button whose bottom edge sits bottom units above the panel's.
    static engine::Button& Button(const engine::UIBuilder& panel, std::string key, std::string_view gradient,
                                  float bottom, float height);
    // The round close button in the panel's top-right corner.
    static engine::Button& CloseButton(const engine::UIBuilder& panel);
};

} // namespace PTQ
