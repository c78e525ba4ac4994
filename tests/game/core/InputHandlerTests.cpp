/*
 * Checks how pointer input is relayed to the listeners of GameEvents::OnAnyInput. The fixture puts
 * the handler and a recorder on one object; each test injects input, runs frames and then looks at
 * what the recorder heard.
 */
#include "game/core/InputHandler.h"
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/TestApp.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "game/core/GameEvents.h"

namespace PTQ {
namespace {

class InputRecorder : public engine::Component {
public:
    std::vector<std::string> heard;

private:
    void Awake() override { GameEvents::OnAnyInput.Add(this, &InputRecorder::OnAnyInput); }
    void OnDestroy() override { GameEvents::OnAnyInput.Remove(this, &InputRecorder::OnAnyInput); }
    void OnAnyInput(bool fingerDown) { heard.push_back(fingerDown ? "down" : "up"); }
};

class InputHandlerTest : public ::testing::Test {
protected:
    InputHandlerTest() {
        app.AddService(input);
        engine::GameObject& object = engine::GameObject::Create("InputHandler");
        object.AddComponent<InputHandler>();
        recorder = &object.AddComponent<InputRecorder>();
        app.RunFrames(1);
    }
    // The event is shared by the whole process, so listeners are cleared before the next test
    // builds its own recorder.
    ~InputHandlerTest() override { GameEvents::OnAnyInput.Clear(); }

    engine::TestApp app;
    engine::InputService input;
    InputRecorder* recorder = nullptr;
};

// The expected order is not the finger's: a tap goes down and then up, yet within one frame
// listeners hear the release first.
TEST_F(InputHandlerTest, APressAndAReleaseInOneFrameRaiseTheReleaseFirst) {
    engine::Input::InjectTap({100.0f, 200.0f});
    app.RunFrames(1);
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"up", "down"}));
}

TEST_F(InputHandlerTest, APressHeldOverFramesIsRelayedOnceEachWay) {
    engine::Input::InjectPointerDown({10.0f, 10.0f});
    app.RunFrames(3);
    // Neither the extra held frames nor this move may add an entry.
    engine::Input::InjectPointerMove({30.0f, 40.0f});
    app.RunFrames(1);
    engine::Input::InjectPointerUp({30.0f, 40.0f});
    app.RunFrames(2);
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"down", "up"}));
}

TEST_F(InputHandlerTest, KeysAreNotTouches) {
    engine::Input::InjectKeyPress(engine::Key::Escape);
    app.RunFrames(1);
    EXPECT_TRUE(recorder->heard.empty());
}

} // namespace
} // namespace PTQ
