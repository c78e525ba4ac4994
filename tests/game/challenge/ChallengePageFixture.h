#pragma once
#include <memory>
#include <string>
#include "engine/audio/SilentAudioBackend.h"
#include "tests/game/gameplay/GameScreenFixture.h"

namespace PTQ {

class ChallengeGameplayHandler;
class UIChallengeCoins;
class UIStreak;

// The game page as the scene builds it, with its challenge clock, the scene's challenge coins and
// points widgets, the sound service on silent audio, and the two challenge popups the clock asks
// about. Challenges trigger on level 9 (the fixture's last completed level) and run for the
// time a test gives.
class ChallengePageFixture : public GameScreenFixture {
protected:
    struct Challenge {
        int levelTime = 90;
        int extraTime = 30;
        int maxContinue = 1;
        std::string powerPlay = "coins";
        bool ftueShown = true;
    };

    ChallengePageFixture();
    ~ChallengePageFixture() override;

    // Builds the scene, triggers the challenge as a first completion of level 9 would, starts an
    // attempt and runs until the page has started the clock.
    void StartChallenge(const Challenge& challenge, bool withPowerplay = false);

    std::string Clock() const;
    float Fill() const;
    bool LoopPlaying() const;
    bool CountdownShowing() const;
    bool CoinsPanelShown() const;

    std::shared_ptr<engine::SilentAudioBackend> audio;
    ChallengeGameplayHandler* handler = nullptr;
    UIChallengeCoins* coinsPanel = nullptr;
    UIStreak* streak = nullptr;
};

} // namespace PTQ
