#pragma once
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/LogCapture.h"
#include "game/challenge/ChallengeLevelCompleteScreen.h"
#include "game/gameplay/ChallengeCompletePayload.h"
#include "game/localization/LocalizationCollection.h"
#include "game/menus/UIHudBar.h"
#include "game/sound/SoundType.h"
#include "tests/game/gameplay/LevelFlowFixture.h"
#include "tests/game/menus/HudSceneFixture.h"

namespace PTQ {

// The challenge end page as the game builds it, over the gameplay controller's small test
// catalogue (chapters of levels 0; 1-4; 5-9; one challenge level whose words are "now" and
// "down", the longer one paying a coin a letter), in English, with the HUD bar and its coin
// counter and back button, the points widget, the challenge coins panel, the sounds on a silent
// backend, plain "main", "game", "level_complete" pages, the framework's popups and a started
// ad service. Level 2 offers the challenge "ch_2"; a balance of 100.
struct ChallengeEndFixture : LevelFlowFixture {
    static constexpr int kBalance = 100;

    HudHub heard;
    engine::LogCapture log;
    std::shared_ptr<Tormelin::Localization::LocalizationCollection> tables;
    std::shared_ptr<engine::SilentAudioBackend> audio;
    UIHudBar* bar = nullptr;
    ChallengeLevelCompleteScreen* page = nullptr;

    ChallengeEndFixture();
    ~ChallengeEndFixture() override;

    // The shipped remote defaults with the challenge above and a test's own values on top of
    // "challenge_trigger_levels".
    void BuildChallengeEnd(const nlohmann::json& trigger = nlohmann::json::object());
    // Completes level 2 for the first time, which offers the challenge, and starts it as the
    // offer's play button does.
    void StartChallenge();
    // Spells each word on the board as the wheel hands it on, waiting for its flight.
    void Spell(const std::vector<const char*>& words);
    // The clock runs out; waits for the page to open.
    void TimeUp();
    // Shows the page with a payload, as the controller does after paying it.
    void ShowPayload(const ChallengeCompletePayload& payload);
    // Runs until the page's sequence has ended.
    bool WaitForSequence(double timeoutSeconds = 20.0);
    void Tap(const engine::GameObject& object);
    bool Tappable(const engine::GameObject& object) const;
    void PressBackKey();

    bool PageUp() const;
    int HudBalance() const;
    int Played(SoundType type) const;
    std::string Music() const;
    int SleepTimeout() const;
    // The title clip last started.
    std::string TitleClip() const;
};

} // namespace PTQ
