/*
 * Turns a stream of submitted events into one steady snapshot of input per frame. Submit appends
 * to a queue under a mutex; BeginFrame takes the whole queue, clears the previous frame's edges
 * and replays the events in order through Apply. The queries read the same process-wide state
 * without taking the lock, so they belong on the thread that runs BeginFrame. Between two calls of
 * it the snapshot changes only through Reset and the marking of the back press as handled.
 */
#include "engine/input/Input.h"
#include <array>
#include <mutex>
#include <vector>
#include "engine/core/FrameChanges.h"

namespace engine {

namespace {

constexpr std::size_t keyCount = static_cast<std::size_t>(Key::Count);

struct InputState {
    std::mutex mutex;
    // Submit may fill this from another thread, so it is touched only with the mutex held.
    std::vector<InputEvent> queued;

    Vec2 pointer;
    bool pressed = false;
    bool released = false;
    // Held flags and the pointer position carry over from frame to frame, while the pressed,
    // released, down and up flags last for one.
    bool held = false;
    std::array<bool, keyCount> keyDown{};
    std::array<bool, keyCount> keyUp{};
    std::array<bool, keyCount> keyHeld{};
    bool backPressed = false;
    bool backHandled = false;
    std::string text;
    Vec2 scroll;
};

InputState& State() {
    static InputState state;
    return state;
}

// A value outside the enum, Key::Count included, falls into slot 0, which Key::Unknown uses too,
// so the arrays are never indexed out of bounds.
std::size_t Slot(Key key) {
    const auto slot = static_cast<std::size_t>(key);
    return slot < keyCount ? slot : 0;
}

bool IsBack(Key key) {
    return key == Key::Escape || key == Key::Back;
}

void Apply(InputState& state, const InputEvent& event) {
    switch (event.type) {
    case InputEvent::Type::PointerDown:
        state.pointer = event.position;
        state.pressed = true;
        state.held = true;
        break;
    case InputEvent::Type::PointerMove:
        state.pointer = event.position;
        break;
    case InputEvent::Type::PointerUp:
        state.pointer = event.position;
        // An up with no down before it, as after a Reset in mid-press, gives no release edge.
        if (state.held) {
            state.released = true;
        }
        state.held = false;
        break;
    case InputEvent::Type::KeyDown:
        // A repeated down for a key already held gives no new edge. Down, up, down within one
        // frame leaves keyDown, keyUp and keyHeld all true.
        if (!state.keyHeld[Slot(event.key)]) {
            state.keyDown[Slot(event.key)] = true;
            state.backPressed = state.backPressed || IsBack(event.key);
        }
        state.keyHeld[Slot(event.key)] = true;
        break;
    case InputEvent::Type::KeyUp:
        if (state.keyHeld[Slot(event.key)]) {
            state.keyUp[Slot(event.key)] = true;
        }
        state.keyHeld[Slot(event.key)] = false;
        break;
    case InputEvent::Type::Text:
        state.text += event.text;
        break;
    case InputEvent::Type::Scroll:
        state.scroll += event.scroll;
        break;
    }
}

} // namespace

Vec2 Input::PointerPosition() { return State().pointer; }
bool Input::PointerPressedThisFrame() { return State().pressed; }
bool Input::PointerReleasedThisFrame() { return State().released; }
bool Input::PointerHeld() { return State().held; }
bool Input::KeyDown(Key key) { return State().keyDown[Slot(key)]; }
bool Input::KeyUp(Key key) { return State().keyUp[Slot(key)]; }
bool Input::KeyHeld(Key key) { return State().keyHeld[Slot(key)]; }
bool Input::BackPressed() { return State().backPressed; }
bool Input::BackHandled() { return State().backHandled; }
void Input::SetBackHandled() { State().backHandled = true; }
const std::string& Input::TextThisFrame() { return State().text; }
Vec2 Input::ScrollThisFrame() { return State().scroll; }

bool Input::ConsumeBack() {
    InputState& state = State();
    if (!state.backPressed || state.backHandled) {
        return false;
    }
    state.backHandled = true;
    return true;
}

void Input::Submit(const InputEvent& event) {
    InputState& state = State();
    std::lock_guard lock(state.mutex);
    state.queued.push_back(event);
}

void Input::InjectTap(Vec2 at) {
    Submit(InputEvent::PointerDown(at));
    Submit(InputEvent::PointerUp(at));
}

void Input::InjectKeyPress(Key key) {
    Submit(InputEvent::KeyDown(key));
    Submit(InputEvent::KeyUp(key));
}

void Input::BeginFrame() {
    InputState& state = State();
    std::vector<InputEvent> events;
    {
        std::lock_guard lock(state.mutex);
        // The swap keeps the lock short, and whatever is submitted during the replay waits for the
        // next frame.
        events.swap(state.queued);
    }
    // Whatever the player does may show; a pointer that only hovers costs one frame.
    if (!events.empty()) {
        FrameChanges::Mark();
    }
    // Edges must be cleared before the replay, or the new ones would be lost.
    state.pressed = false;
    state.released = false;
    state.keyDown.fill(false);
    state.keyUp.fill(false);
    state.backPressed = false;
    state.backHandled = false;
    state.text.clear();
    state.scroll = {};
    for (const InputEvent& event : events) {
        Apply(state, event);
    }
}

void Input::Reset() {
    InputState& state = State();
    // The mutex makes InputState unassignable, so each field is cleared by hand; a new field needs
    // a line here.
    std::lock_guard lock(state.mutex);
    state.queued.clear();
    state.pointer = {};
    state.pressed = state.released = state.held = false;
    state.keyDown.fill(false);
    state.keyUp.fill(false);
    state.keyHeld.fill(false);
    state.backPressed = state.backHandled = false;
    state.text.clear();
    state.scroll = {};
}

} // namespace engine
