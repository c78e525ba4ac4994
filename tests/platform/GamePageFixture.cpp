/*
 * Builds a window-sized page with one tap-counting button, runs it under the input and UI
 * services, and injects taps into it. Input state and forced reachability are set through static
 * calls and outlive the fixture, so the constructor sets them before the page exists and the
 * destructor puts them back for the next test.
 */
#include "tests/platform/GamePageFixture.h"
#include <optional>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ScreenSpace.h"
#include "engine/input/Input.h"
#include "engine/net/NetworkReachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIBuilder.h"

namespace platform {

GamePageFixture::GamePageFixture() {
    engine::ScreenSpace::SetWindowSize(engine::ScreenSpace::defaultWindowSize);
    engine::Input::Reset();
    engine::NetworkReachability::Force(true);
    app.AddService(input);
    app.AddService(ui);
    engine::UIBuilder game = engine::UIBuilder::Root("Game", "Default");
    game.Child("Play").Size({1080.0f, 1920.0f}).AddButton("Play").onClick.AddListener(owner.Token(), [this] {
        ++gameTaps;
    });
    app.RunFrames(1);
}

GamePageFixture::~GamePageFixture() {
    app.RemoveService(ui);
    app.RemoveService(input);
    engine::Input::Reset();
    engine::NetworkReachability::Force(std::nullopt);
}

void GamePageFixture::Tap(const engine::GameObject& object) {
    const engine::RectTransform& rect = object.transform();
    // The rectangle's middle goes from the object's own space to design space and then to the
    // screen space the tap is injected in.
    engine::Input::InjectTap(engine::ScreenSpace::DesignToScreen(rect.LocalToDesign(rect.GetRect().Center())));
    app.RunFrames(2);
}

} // namespace platform
