/*
 * Works the cheat console with taps and injected keys, looking the page up afresh on each use.
 * ChooseCheat brings a panel up; TypeAndExecute reaches one by its index in cheatOptions without
 * selecting it, so that panel must already be showing. The short frame runs let the game take in
 * one input before the next.
 */
#include "tests/e2e/CheatConsoleDriver.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/TextInput.h"
#include "game/devtools/CheatConsoleItem.h"
#include "game/devtools/CheatConsoleScreen.h"
#include "game/ui/ScreenManager.h"
#include "tests/e2e/GameHarness.h"

namespace PTQ::CheatConsoleDriver {

CheatConsoleScreen& Cheats() {
    auto* screen = dynamic_cast<CheatConsoleScreen*>(ScreenManager::Instance()->FindScreen("cheat"));
    if (screen == nullptr) {
        throw std::runtime_error("no cheat page");
    }
    return *screen;
}

void ChooseCheat(GameHarness& game, int index) {
    game.Tap(Cheats().dropdown->gameObject());
    game.App().RunFrames(2);
    ASSERT_NE(Cheats().dropdown->ListItem(index), nullptr);
    game.Tap(*Cheats().dropdown->ListItem(index));
    game.App().RunFrames(2);
}

void TypeAndExecute(GameHarness& game, int cheat, const std::string& typed) {
    engine::GameObject& panel = Cheats().cheatOptions.at(static_cast<std::size_t>(cheat)).item->gameObject();
    engine::TextInput& field = *panel.GetComponentInChildren<engine::TextInput>();
    game.Tap(field.gameObject());
    game.App().RunFrames(1);
    // One Backspace goes out per frame, and only an empty value ends the loop, so the field needs
    // the focus from the tap above.
    while (!field.Value().empty()) {
        engine::Input::InjectKeyPress(engine::Key::Backspace);
        game.App().RunFrames(1);
    }
    engine::Input::Submit(engine::InputEvent::Text(typed));
    game.App().RunFrames(1);
    game.Tap(*panel.FindChild("btn_execute"));
    game.App().RunFrames(2);
}

} // namespace PTQ::CheatConsoleDriver
