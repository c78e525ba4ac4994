#pragma once
#include <string>
#include "engine/core/Vector2.h"
#include "engine/input/Key.h"

namespace engine {

// One raw input event, from the desktop event source or from a test. Pointer positions are
// window pixels, origin top-left (see ScreenSpace).
struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Scroll };

    Type type = Type::PointerMove;
    Vec2 position;
    Key key = Key::Unknown;
    std::string text;
    Vec2 scroll;

    static InputEvent PointerDown(Vec2 at) { return {Type::PointerDown, at, Key::Unknown, {}, {}}; }
    static InputEvent PointerMove(Vec2 at) { return {Type::PointerMove, at, Key::Unknown, {}, {}}; }
    static InputEvent PointerUp(Vec2 at) { return {Type::PointerUp, at, Key::Unknown, {}, {}}; }
    static InputEvent KeyDown(Key key) { return {Type::KeyDown, {}, key, {}, {}}; }
    static InputEvent KeyUp(Key key) { return {Type::KeyUp, {}, key, {}, {}}; }
    static InputEvent Text(std::string typed) { return {Type::Text, {}, Key::Unknown, std::move(typed), {}}; }
    static InputEvent Scroll(Vec2 amount) { return {Type::Scroll, {}, Key::Unknown, {}, amount}; }
};

} // namespace engine
