#pragma once
#include <gtest/gtest.h>
#include "engine/core/Lifetime.h"
#include "engine/core/TestApp.h"
#include "engine/input/InputService.h"
#include "engine/ui/UIService.h"

namespace engine {
class GameObject;
}

namespace platform {

// A game page filling the window with one button that counts its taps, under the input and UI
// services: what a platform page in the window (an ad, the store's sheet) opens over.
class GamePageFixture : public ::testing::Test {
protected:
    GamePageFixture();
    ~GamePageFixture() override;

    // A finger on the middle of the object, then the frames that hear it.
    void Tap(const engine::GameObject& object);

    engine::InputService input;
    engine::UIService ui;
    engine::TestApp app;
    engine::Lifetime owner;
    int gameTaps = 0;
};

} // namespace platform
