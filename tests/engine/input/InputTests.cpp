/*
 * Exercises input from injection or SDL's event queue to the state that game code polls. Events
 * wait until the next frame's input stage, so the tests follow one pattern: queue an event, run a
 * frame, read the static Input queries. InputService has to be added to the app for this to work
 * and is removed again in TearDown. Pressed and released are edges that last one frame, while held
 * lasts from press to release.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestApp.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/input/SdlEventSource.h"

namespace {

using engine::Input;
using engine::Key;
using engine::Vec2;

struct InputFixture : ::testing::Test {
    // The app is declared before the service and so is destroyed after it; TearDown has already
    // unregistered the service by then.
    engine::TestApp app;
    engine::InputService input;

    void SetUp() override { app.AddService(input); }
    void TearDown() override { app.RemoveService(input); }
};

// A copy of the three pointer flags as one frame showed them, needed because the next frame
// overwrites the edges before the comparisons at the end.
struct PointerFrame {
    bool pressed, released, held;
};

TEST_F(InputFixture, PointerEdgesLastOneFrameAndBothCanHappenInOne) {
    Input::InjectPointerDown({10, 20});
    EXPECT_FALSE(Input::PointerPressedThisFrame());  // applied at the next frame's input stage
    app.RunFrames(1);
    const PointerFrame down{Input::PointerPressedThisFrame(), Input::PointerReleasedThisFrame(), Input::PointerHeld()};
    Input::InjectPointerMove({30, 40});
    app.RunFrames(1);
    const PointerFrame dragging{Input::PointerPressedThisFrame(), Input::PointerReleasedThisFrame(), Input::PointerHeld()};
    EXPECT_EQ(Input::PointerPosition(), (Vec2{30, 40}));
    Input::InjectPointerUp({30, 40});
    app.RunFrames(1);
    const PointerFrame up{Input::PointerPressedThisFrame(), Input::PointerReleasedThisFrame(), Input::PointerHeld()};
    // A tap queues press and release together, so a single frame reports both edges and the
    // pointer is not held at its end.
    Input::InjectTap({5, 5});
    app.RunFrames(1);
    const PointerFrame tap{Input::PointerPressedThisFrame(), Input::PointerReleasedThisFrame(), Input::PointerHeld()};

    for (const auto& [frame, expected] : {std::pair{down, PointerFrame{true, false, true}},
                                          std::pair{dragging, PointerFrame{false, false, true}},
                                          std::pair{up, PointerFrame{false, true, false}},
                                          std::pair{tap, PointerFrame{true, true, false}}}) {
        EXPECT_EQ(frame.pressed, expected.pressed);
        EXPECT_EQ(frame.released, expected.released);
        EXPECT_EQ(frame.held, expected.held);
    }
    // A frame without events must clear both edges left by the tap.
    app.RunFrames(1);
    EXPECT_FALSE(Input::PointerPressedThisFrame());
    EXPECT_FALSE(Input::PointerReleasedThisFrame());
}

TEST_F(InputFixture, KeysHaveDownAndUpEdgesPerFrame) {
    Input::InjectKeyDown(Key::S);
    app.RunFrames(1);
    EXPECT_TRUE(Input::KeyDown(Key::S));
    EXPECT_TRUE(Input::KeyHeld(Key::S));
    // With no new event the down edge goes away, but the key stays held until its release is
    // applied.
    app.RunFrames(1);
    EXPECT_FALSE(Input::KeyDown(Key::S));
    EXPECT_TRUE(Input::KeyHeld(Key::S));
    Input::InjectKeyUp(Key::S);
    app.RunFrames(1);
    EXPECT_TRUE(Input::KeyUp(Key::S));
    EXPECT_FALSE(Input::KeyHeld(Key::S));
    EXPECT_FALSE(Input::KeyDown(Key::U));
}

// Two back handlers in one frame: only the first acts on a press.
class BackHandler : public engine::Component {
public:
    int handled = 0;

protected:
    // Asking for the press also claims it: the first handler updated gets true, and a later one in
    // the same frame gets false.
    void Update() override {
        if (Input::ConsumeBack()) {
            ++handled;
        }
    }
};

TEST_F(InputFixture, OneBackPressIsHandledOnceWhicheverKeyMadeIt) {
    BackHandler& first = engine::GameObject::Create("first").AddComponent<BackHandler>();
    BackHandler& second = engine::GameObject::Create("second").AddComponent<BackHandler>();
    app.RunFrames(1);
    Input::InjectKeyPress(Key::Escape);
    app.RunFrames(1);
    EXPECT_TRUE(Input::BackPressed());
    EXPECT_TRUE(Input::BackHandled());
    Input::InjectKeyPress(Key::Back);
    // The first of these frames applies and handles the press; the second shows that it does not
    // linger. The first handler's total of 2 is one for Escape and one for Back, so a press
    // handled again in the extra frame would make it 3.
    app.RunFrames(2);
    EXPECT_EQ(first.handled, 2);
    EXPECT_EQ(second.handled, 0);
    EXPECT_FALSE(Input::BackPressed());
}

TEST(SdlKeys, MapToTheGamesKeys) {
    EXPECT_EQ(engine::SdlEventSource::KeyFromSdl(SDLK_s), Key::S);
    EXPECT_EQ(engine::SdlEventSource::KeyFromSdl(SDLK_u), Key::U);
    EXPECT_EQ(engine::SdlEventSource::KeyFromSdl(SDLK_7), Key::Num7);
    EXPECT_EQ(engine::SdlEventSource::KeyFromSdl(SDLK_ESCAPE), Key::Escape);
    EXPECT_EQ(engine::SdlEventSource::KeyFromSdl(SDLK_AC_BACK), Key::Back);
    EXPECT_EQ(engine::SdlEventSource::KeyFromSdl(SDLK_F12), Key::F12);
    // A key with no counterpart maps to Unknown, not to some neighbouring key.
    EXPECT_EQ(engine::SdlEventSource::KeyFromSdl(SDLK_CAPSLOCK), Key::Unknown);
}

// Events pushed into SDL's own queue go through the same path as a player's.
struct SdlFixture : ::testing::Test {
    engine::TestApp app;
    engine::InputService input;
    engine::SdlEventSource source;

    void SetUp() override {
        // The event subsystem must be running before the tests push events or the source reads
        // them, and a failed start ends the test here.
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        input.AddSource(source);
        app.AddService(input);
    }
    void TearDown() override {
        // The service is detached from the app before SDL shuts down, so that no frame can read
        // events from a closed subsystem.
        app.RemoveService(input);
        SDL_Quit();
    }
    static void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        // SDL reports window changes as one event type with the actual change in a one-byte field,
        // hence the cast.
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&event);
    }
};

TEST_F(SdlFixture, MouseAndFirstFingerDriveThePointerAndOtherFingersAreIgnored) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 200;
    SDL_PushEvent(&press);
    app.RunFrames(1);
    EXPECT_TRUE(Input::PointerPressedThisFrame());
    EXPECT_EQ(Input::PointerPosition(), (Vec2{100, 200}));

    // Copying the press keeps the button and position, so only the type differs.
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&release);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    SDL_PushEvent(&finger);
    // This finger differs from the first in its id and x. If it drove the pointer, x would follow
    // 0.9 instead of 0.5.
    SDL_Event secondFinger = finger;
    secondFinger.tfinger.fingerId = 8;
    secondFinger.tfinger.x = 0.9f;
    SDL_PushEvent(&secondFinger);
    app.RunFrames(1);
    // The mouse release and the first finger's touch fall in the same frame, so the release edge
    // is seen although the pointer is held again at the end.
    EXPECT_TRUE(Input::PointerReleasedThisFrame());
    EXPECT_TRUE(Input::PointerHeld());
    // SDL gives finger positions as fractions of the window. 0.5 and 0.25 become 270 and 240,
    // which corresponds to a size of 540 by 960.
    EXPECT_EQ(Input::PointerPosition(), (Vec2{270, 240}));
}

// Each pause is undone by its own counterpart before the next begins, so the second pause can be
// credited to the focus loss and not to the minimise.
TEST_F(SdlFixture, MinimiseAndFocusLossPauseRestoreResumesAndCloseQuits) {
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    app.RunFrames(1);
    EXPECT_TRUE(app.Paused());
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    app.RunFrames(1);
    EXPECT_FALSE(app.Paused());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    app.RunFrames(1);
    EXPECT_TRUE(app.Paused());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    app.RunFrames(1);
    EXPECT_FALSE(app.Paused());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    app.RunFrames(1);
    EXPECT_TRUE(app.QuitRequested());
}

} // namespace
