#pragma once
#include "engine/core/ScreenSpace.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/ui/UIService.h"
#include "tests/game/ui/UIFixture.h"

namespace PTQ {

// UIFixture with the input and UI stages of the frame, at the default 540x960 window.
struct UIInputFixture : UIFixture {
    engine::InputService input;
    engine::UIService ui;

    UIInputFixture() {
        engine::ScreenSpace::SetWindowSize(engine::ScreenSpace::defaultWindowSize);
        engine::Input::Reset();
        app.AddService(input);
        app.AddService(ui);
    }
    ~UIInputFixture() override {
        app.RemoveService(ui);
        app.RemoveService(input);
        engine::Input::Reset();
    }
    // A design point (y up) in window pixels, as the input reports it.
    static engine::Vec2 ScreenPoint(float x, float y) { return engine::ScreenSpace::DesignToScreen({x, y}); }
};

} // namespace PTQ
