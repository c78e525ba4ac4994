#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/RoutineHandle.h"
#include "engine/render/FontLibrary.h"
#include "game/gameplay/LevelCompletePayload.h"
#include "game/localization/LocalizationCollection.h"
#include "game/rewards/ScratchCardUI.h"
#include "game/sound/SoundType.h"
#include "tests/game/gameplay/LevelFlowFixture.h"

namespace engine {
class GameObject;
class Text;
}

namespace PTQ {

class UIHudBar;

// The scratch card built into a bare page as the level-complete page embeds it, over the real
// end of the first chapter: the controller of the small catalogue pays 10 coins a level, 2 a
// bonus word and a chapter reward of 25, with the HUD bar, the timer host, the touch relay, the
// shipped fonts, theme, texts and sounds in English and a started ad service.
struct ScratchCardFixture : LevelFlowFixture {
    std::shared_ptr<engine::FontLibrary> fonts;
    std::shared_ptr<Tormelin::Localization::LocalizationCollection> tables;
    std::shared_ptr<engine::SilentAudioBackend> audio;
    UIHudBar* hud = nullptr;
    ScratchCardUI* card = nullptr;
    engine::Component* host = nullptr;
    engine::RoutineHandle running;

    ScratchCardFixture();
    ~ScratchCardFixture() override;

    // The game with these remote values over the economy's.
    void BuildGame(const nlohmann::json& remote = nlohmann::json::object());
    // Plays the chapter's last level (4) from a balance of 100 with three bonus words, and
    // returns what the level end was shown with: 100 + 6 before the reward of 25.
    LevelCompletePayload FinishChapter();
    // Runs the card over the payload's reward, as the page does, and waits for its fade-in.
    void StartCard(const LevelCompletePayload& payload, bool lastLevel = false);

    // A finger rubbed across the cover in rows, each row a stroke, as a player scratches.
    void ScratchRows(int rows);
    // Waits for the button to be grown and usable, then taps its middle.
    bool Tap(const engine::GameObject& button, double timeoutSeconds = 3.0);
    void TapAt(float designX, float designY);
    bool Usable(const engine::GameObject& button) const;

    const engine::GameObject& NoThanks() const;
    const engine::GameObject& Double() const;
    const engine::GameObject& Continue() const;
    const engine::GameObject& CoinPanel() const;
    std::string Title() const;
    std::string Counter() const;
    int Played(SoundType type) const;
    // The analytics events whose name starts with the prefix, with their parameters.
    std::vector<std::string> Events(const std::string& prefix) const;
};

} // namespace PTQ
