#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include "engine/core/Template.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIBuilder.h"
#include "game/gameplay/LetterWheelData.h"

namespace PTQ {

class PowerupButtonGameplay;
class RewardAdButton;
class UIGameScreen;

// Builds the page "game" in the 1080x1920 portrait design: room for the scene's HUD bar along
// the top, the board in the upper half, the selected letters above the wheel, the wheel in the
// lower third with the buttons at its sides, and the overlays, panels and effects above them all.
class GameScreenLayout {
public:
    // One tutorial text per word of the tutorial level.
    static constexpr int tutorialStepCount = 3;

    // The praise words over the board come from praiseFile. The parts of later subsystems (the
    // challenge clock) are added by extraParts, over everything else.
    static engine::Template Page(LetterWheelData wheel, std::filesystem::path praiseFile,
                                 engine::Template::Builder extraParts = {});

private:
    static void Build(engine::GameObject& root, const LetterWheelData& wheel, const std::filesystem::path& praiseFile);
    static void AddBoards(const engine::UIBuilder& page, UIGameScreen& screen, const std::filesystem::path& praiseFile);
    static void AddWheel(const engine::UIBuilder& page, UIGameScreen& screen, const LetterWheelData& wheel);
    static void AddButtons(const engine::UIBuilder& buttons, UIGameScreen& screen);
    static PowerupButtonGameplay& AddPowerup(const engine::UIBuilder& buttons, std::string name, engine::Vec2 at,
                                             std::string_view icon);
    // The free-coins button: the coin amount while free, the cooldown's count-down otherwise.
    static RewardAdButton& AddFreeCoins(const engine::UIBuilder& buttons, engine::Vec2 at);
    // The particles around a button being introduced.
    static engine::GameObject& AddGlow(const engine::UIBuilder& button);
    static engine::UIBuilder RoundButton(const engine::UIBuilder& parent, std::string name, engine::Vec2 at,
                                         std::string_view icon, std::string_view gradient);
    static void AddExtraWordsPanel(const engine::UIBuilder& page, UIGameScreen& screen);
    static void AddTutorial(const engine::UIBuilder& page, UIGameScreen& screen);
    static void AddOverlay(const engine::UIBuilder& page, UIGameScreen& screen);
    static void AddFlights(const engine::UIBuilder& page, UIGameScreen& screen);
    static engine::Template FlyingLetter();
    static engine::Template ExtraWordLabel();
    static engine::Template FireworkRocket();
    static engine::Template ExtraWordRow();
};

} // namespace PTQ
