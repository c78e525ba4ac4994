#pragma once
#include <string>

namespace engine {
class GameObject;
class Text;
class UIBuilder;
}

namespace PTQ {

// The look the two wait overlays share: a hidden full-screen layer on "Overlay" that dims
// everything under it, and its message.
class WaitOverlayLayout {
public:
    // The layer on `root`, hidden and letting touches through until shown.
    static engine::UIBuilder Layer(engine::GameObject& root, int sortingOrder);
    // The message on a 960 x 200 box the caller has placed; the caller aligns it.
    static engine::Text& Message(const engine::UIBuilder& box);
};

} // namespace PTQ
