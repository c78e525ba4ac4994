#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/audio/SilentAudioBackend.h"
#include "game/challenge/ChallengeState.h"
#include "tests/game/rewards/LevelEndFixture.h"

namespace PTQ {

class ChallengeContinuePopup;
class ChallengeQuitPopup;
class ChallengeTriggerPopup;
class RewardAdFetchingPopup;

// The challenge's popups as the game builds them, over the level end of the small test
// catalogue: level 1 offers the catalogue's one challenge, 60 s on the clock, 30 s a continue,
// one continue. With the back routing, a started ad service (each rewarded ad loaded and paid
// unless told otherwise) and its wait for an ad, silent sound, and a plain end page.
struct ChallengePopupsFixture : LevelEndFixture {
    std::shared_ptr<engine::SilentAudioBackend> audio;
    // How the challenge moved on, in order.
    struct StateRecorder {
        engine::Lifetime life;
        std::vector<ChallengeState> states;
        engine::LifetimeToken Token() const { return life.Token(); }
        void OnState(ChallengeState state) { states.push_back(state); }
    } moves;

    ChallengePopupsFixture();
    ~ChallengePopupsFixture() override;

    void BuildChallenge(const std::string& powerPlay, bool explanationSeen, const nlohmann::json& remote = {});

    // Level 1 completed from the start; waits for the offer to open.
    void ReachOffer();
    // Through the explanation pages when they show, then play; waits for the challenge level.
    void PlayOffer();
    // The clock runs out with every word but the first still to find; waits for the continue
    // offer.
    void RunOutOfTime();

    ChallengeTriggerPopup& Offer() const;
    ChallengeContinuePopup& ContinueOffer() const;
    ChallengeQuitPopup& QuitQuestion() const;
    // The wait for a rewarded ad that a tap opens while none has loaded.
    RewardAdFetchingPopup& AdWait() const;
    engine::GameObject& Part(const Popup& popup, std::string_view path) const;
    // Runs until the object takes a tap, then taps it.
    void TapWhenReady(const engine::GameObject& object);
    bool InChallenge() const;
    // The analytics lines heard so far that start with the name.
    std::vector<std::string> Events(std::string_view name) const;

private:
    Popup& Find(std::string_view id) const;
};

} // namespace PTQ
