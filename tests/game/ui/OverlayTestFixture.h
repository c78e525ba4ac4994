#pragma once
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include "engine/anim/TweenRunner.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScreenSpace.h"
#include "engine/core/TestApp.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIService.h"
#include "game/core/GameEvents.h"
#include "tests/TestDataDir.h"

namespace PTQ {

// Keeps every "popup_shown" the hub hears, with its two parameters.
class ShownRecorder : public engine::Component {
public:
    struct Shown {
        std::string popupName;
        std::string comingFrom;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    std::vector<Shown> shown;

    void Awake() override { GameEvents::OnLogAnalyticsDictEvent.Add(this, &ShownRecorder::OnEvent); }

private:
    void OnEvent(const std::string& name, const GameEvents::TextParameters& parameters) {
        if (name != "popup_shown") {
            return;
        }
        const std::string* popup = parameters.Find("popup_name");
        const std::string* from = parameters.Find("coming_from");
        shown.push_back({popup != nullptr ? *popup : "?", from != nullptr ? *from : "?"});
    }
};

// A headless frame with input, UI and tweens on the virtual clock at 64 frames a second (a
// quarter second is 16 frames, so timings add up exactly), with the shipped theme.
struct OverlayTestFixture : ::testing::Test {
    static constexpr double frame = 1.0 / 64.0;

    // Declared before the app, which calls them, so the app goes first.
    engine::InputService input;
    engine::UIService ui;
    engine::TestApp app{frame};
    ShownRecorder* recorder = nullptr;

    OverlayTestFixture() {
        engine::ScreenSpace::SetWindowSize(engine::ScreenSpace::defaultWindowSize);
        engine::Input::Reset();
        app.AddService(input);
        app.AddService(ui);
        engine::TweenRunner::Install(app);
        if (auto theme = engine::Theme::Load(DataDir() / "config/theme.json")) {
            engine::Theme::SetActive(std::move(*theme));
        }
        recorder = &engine::GameObject::Create("Recorder").AddComponent<ShownRecorder>();
    }
    ~OverlayTestFixture() override { GameEvents::Clear(); }

    static int Frames(double seconds) { return static_cast<int>(seconds / frame + 0.5); }
    void Run(double seconds) { app.RunFrames(Frames(seconds)); }
    // A tap at a design point (y up), delivered in the next frame.
    void Tap(engine::Vec2 design) {
        engine::Input::InjectTap(engine::ScreenSpace::DesignToScreen(design));
        app.RunFrames(1);
    }
};

} // namespace PTQ
