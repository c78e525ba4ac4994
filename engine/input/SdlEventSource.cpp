/*
 * Drains SDL's event queue and translates what it finds. Mouse, finger, key, text and wheel events
 * become Input::Submit calls, which take effect at the next Input::BeginFrame, whereas window and
 * quit events act at once on App and ScreenSpace. Mouse and touch share a single pointer, and the
 * one state kept between pumps is the finger that currently drives it.
 */
#include "engine/input/SdlEventSource.h"
#include <SDL.h>
#include "engine/core/App.h"
#include "engine/core/FrameChanges.h"
#include "engine/core/ScreenSpace.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// SDL gives finger positions as fractions of the window, so they are scaled to the pixels Input
// expects: 0.5 across a window 1280 wide becomes 640. The result depends on ScreenSpace holding
// the current window size.
Vec2 FingerPosition(const SDL_TouchFingerEvent& finger) {
    const Vec2 window = ScreenSpace::WindowSize();
    return {finger.x * window.x, finger.y * window.y};
}

void OnWindowEvent(const SDL_WindowEvent& window) {
    // Shown again, uncovered or resized: the window needs its picture again.
    FrameChanges::Mark();
    App& app = App::Current();
    switch (window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        app.Pause(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        app.Pause(false);
        break;
    // Minimising a window can also take its focus, so Pause may receive the same value twice in a
    // row.
    case SDL_WINDOWEVENT_FOCUS_LOST:
        app.Focus(false);
        app.Pause(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        app.Focus(true);
        app.Pause(false);
        break;
    // SDL sends this for resizes by the user and by the program alike; data1 is the width and
    // data2 the height.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        ScreenSpace::SetWindowSize({static_cast<float>(window.data1), static_cast<float>(window.data2)});
        break;
    case SDL_WINDOWEVENT_CLOSE:
        app.Quit();
        break;
    default:
        break;
    }
}

} // namespace

// Letters, digits and function keys are mapped by their distance from the first of the range,
// which works only while Key lists them in SDL's order without gaps. SDLK_c lies 2 after SDLK_a,
// so it gives Key::A + 2, which is Key::C. Inserting a value inside one of those runs would shift
// the keys after it.
Key SdlEventSource::KeyFromSdl(std::int32_t keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    }
    if (keycode >= SDLK_0 && keycode <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Num0) + (keycode - SDLK_0));
    }
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (keycode - SDLK_F1));
    }
    switch (keycode) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_RETURN: return Key::Return;
    case SDLK_SPACE: return Key::Space;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    default: return Key::Unknown;
    }
}

void SdlEventSource::Pump() {
    SDL_Event event;
    // The loop runs until the queue is empty, even after a quit request, so everything waiting is
    // handed over in one frame.
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            App::Current().Quit();
            break;
        case SDL_WINDOWEVENT:
            OnWindowEvent(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's copies of them as mouse events are skipped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            Input::Submit(event.type == SDL_MOUSEBUTTONDOWN
                              ? InputEvent::PointerDown({static_cast<float>(event.button.x), static_cast<float>(event.button.y)})
                              : InputEvent::PointerUp({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                Input::Submit(InputEvent::PointerMove({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
            }
            break;
        case SDL_MOUSEWHEEL:
            // The precise values keep the fractions of a step that smooth wheels and touchpads
            // report.
            Input::Submit(InputEvent::Scroll({event.wheel.preciseX, event.wheel.preciseY}));
            break;
        case SDL_FINGERDOWN:
            // While one finger drives the pointer, further fingers are ignored. When it lifts,
            // those still down do not take over; the next finger to touch does.
            if (!primaryFinger) {
                primaryFinger = event.tfinger.fingerId;
                Input::Submit(InputEvent::PointerDown(FingerPosition(event.tfinger)));
            }
            break;
        case SDL_FINGERMOTION:
            // An empty optional equals no id, so movement is dropped while no finger is tracked.
            if (primaryFinger == event.tfinger.fingerId) {
                Input::Submit(InputEvent::PointerMove(FingerPosition(event.tfinger)));
            }
            break;
        case SDL_FINGERUP:
            if (primaryFinger == event.tfinger.fingerId) {
                primaryFinger.reset();
                Input::Submit(InputEvent::PointerUp(FingerPosition(event.tfinger)));
            }
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped here, so holding a key submits a single down.
            if (event.key.repeat == 0) {
                // Keys without a mapping are still submitted, all as Key::Unknown, and so share
                // one held state.
                Input::Submit(InputEvent::KeyDown(KeyFromSdl(event.key.keysym.sym)));
            }
            break;
        case SDL_KEYUP:
            Input::Submit(InputEvent::KeyUp(KeyFromSdl(event.key.keysym.sym)));
            break;
        case SDL_TEXTINPUT:
            // The text is copied into the InputEvent, since the next poll overwrites SDL's buffer.
            Input::Submit(InputEvent::Text(event.text.text));
            break;
        default:
            break;
        }
    }
}

} // namespace engine
