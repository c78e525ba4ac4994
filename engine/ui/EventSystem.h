#pragma once
#include "engine/core/LifetimeToken.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class Component;
class GameObject;

// Turns the pointer of each frame into UI events. A press goes to the topmost graphic under
// it that takes the pointer and bubbles up to the first object that handles pointer-down;
// the drag receiver is chosen at the press the same way and keeps the drag wherever the
// pointer goes. Release sends pointer-up to the press receiver and a click when the pointer
// is still over the object that would take the click. A drag taken by another receiver than
// the press (a list scrolled from one of its buttons) ends the press without a click. The
// wheel goes to the first scroll receiver up from what is under the pointer.
class EventSystem {
public:
    // The pointer this frame: position in window pixels, and the press and release edges.
    struct Pointer {
        Vec2 position;
        bool held = false;
        bool pressed = false;
        bool released = false;
        Vec2 scroll;

        static Pointer Down(Vec2 at) { return {at, true, true, false, {}}; }
        static Pointer Held(Vec2 at) { return {at, true, false, false, {}}; }
        static Pointer Up(Vec2 at) { return {at, false, false, true, {}}; }
        static Pointer Wheel(Vec2 at, Vec2 steps) { return {at, false, false, false, steps}; }
    };

    // How far the pointer moves, in design units, before a press becomes a drag.
    float dragThreshold = 24.0f;

    void Process(const Pointer& pointer);

private:
    struct Receiver {
        Component* component = nullptr;
        LifetimeToken token;
        bool Alive() const { return component != nullptr && token.Alive(); }
    };
    struct Press {
        GameObject* pressed = nullptr;
        LifetimeToken pressedToken;
        Receiver down, up, click, drag;
        Vec2 pressPosition;
        Vec2 lastPosition;
        bool dragging = false;
        bool eligibleForClick = true;
    };

    void Begin(Vec2 position);
    void Move(Vec2 position);
    void End(Vec2 position);
    void Scroll(Vec2 position, Vec2 delta);
    PointerEvent EventAt(Vec2 position, GameObject* hovered) const;

    Press press;
    bool pressing = false;
};

} // namespace engine
