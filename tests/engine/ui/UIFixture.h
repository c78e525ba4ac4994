#pragma once
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ScreenSpace.h"
#include "engine/core/TestApp.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIService.h"

namespace engine {

// A headless app with the default 540x960 window: design units are twice window pixels.
struct UIFixture : ::testing::Test {
    // Declared before the app, which calls them, so the app goes first.
    InputService input;
    UIService ui;
    TestApp app;

    UIFixture() {
        ScreenSpace::SetWindowSize(ScreenSpace::defaultWindowSize);
        Input::Reset();
        app.AddService(input);
        app.AddService(ui);
    }

    // A child of parent with its bottom-left corner at (x, y) of the parent, in design units.
    static UIBuilder Box(const UIBuilder& parent, const char* name, float x, float y, float width, float height) {
        UIBuilder box = parent.Child(name);
        box.Anchor({0, 0}).Pivot({0, 0}).At({x, y}).Size({width, height});
        return box;
    }
    // A design point (y up) in window pixels, as the input reports it.
    static Vec2 Screen(float x, float y) { return ScreenSpace::DesignToScreen({x, y}); }
};

} // namespace engine
