#pragma once
#include <string>
#include "engine/core/Vector2.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"

namespace engine {

// The input of the current frame: the primary pointer (mouse or first finger) and the keys.
// Events are submitted (by the desktop source or by tests, the same path) and applied at the
// start of the next frame, so a press and a release in one frame both show as edges.
// The back key is Escape or the device back key; the first back handler that acts on a press
// marks it handled, and the others leave it alone that frame.
class Input {
public:
    static Vec2 PointerPosition();
    static bool PointerPressedThisFrame();
    static bool PointerReleasedThisFrame();
    static bool PointerHeld();

    static bool KeyDown(Key key);
    static bool KeyUp(Key key);
    static bool KeyHeld(Key key);

    static bool BackPressed();
    static bool BackHandled();
    static void SetBackHandled();
    // True once per press: pressed this frame and not yet handled; marks it handled.
    static bool ConsumeBack();

    // Text typed this frame (UTF-8) and the wheel movement, for text fields and scroll views.
    static const std::string& TextThisFrame();
    static Vec2 ScrollThisFrame();

    // Thread-safe; applied at the next BeginFrame.
    static void Submit(const InputEvent& event);
    static void InjectPointerDown(Vec2 at) { Submit(InputEvent::PointerDown(at)); }
    static void InjectPointerMove(Vec2 at) { Submit(InputEvent::PointerMove(at)); }
    static void InjectPointerUp(Vec2 at) { Submit(InputEvent::PointerUp(at)); }
    // Down and up in the same frame.
    static void InjectTap(Vec2 at);
    static void InjectKeyDown(Key key) { Submit(InputEvent::KeyDown(key)); }
    static void InjectKeyUp(Key key) { Submit(InputEvent::KeyUp(key)); }
    static void InjectKeyPress(Key key);

    // The input stage of a frame: clears last frame's edges and applies what was submitted.
    static void BeginFrame();
    // Forgets everything, queued events included.
    static void Reset();
};

} // namespace engine
