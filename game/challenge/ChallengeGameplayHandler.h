#pragma once
#include <memory>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "game/challenge/ChallengeState.h"
#include "game/gameplay/ChallengeModeDisplay.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace PTQ::Tools {
class Timer;
}

namespace PTQ {

class ChallengeGameplayFTUE;

// The clock of a challenge level on the game page: the challenge music, a countdown of the level
// time shown as text, fill and needle, the warning of the last ten seconds, pauses on request, a
// 3-2-1 count when the player comes back to the app, and a fresh countdown after a paid continue.
class ChallengeGameplayHandler : public engine::Component, public ChallengeModeDisplay {
public:
    // Authored parts.
    engine::GameObject* timerObject = nullptr;
    engine::Text* txtTimer = nullptr;
    engine::Image* timerFillerImage = nullptr;
    engine::GameObject* timerHand = nullptr;
    engine::Color normalTimeColor;
    engine::Color closingTimeColor;
    // Faded through its group.
    engine::GameObject* timerEdges = nullptr;
    engine::GameObject* resumeCountdownObject = nullptr;
    engine::Text* txtResumeCountdown = nullptr;
    engine::Text* txtAddedNewText = nullptr;
    engine::Vec2 addedTextStartPos;
    engine::Vec2 addedTextEndPos;
    ChallengeGameplayFTUE* ftueHandler = nullptr;

    ChallengeGameplayHandler();
    ~ChallengeGameplayHandler() override;

    // The game page calls these: a second after it shows a new level in challenge mode, each time
    // it shows a new level, and when the app comes back while it plays a challenge.
    void StartChallengeMode() override;
    void HideChallengeMode() override;
    void OnGameForegrounded() override;

private:
    void Awake() override;
    void OnDestroy() override;

    void StartLevelTimer(int seconds);
    void OnChallengeTimerFinished();
    void OnChallengeTimerCancelled();
    void OnChallengeTimerUpdated(int elapsed);
    void OnPauseChallengeTimer(bool pause);
    void OnChallengeCompleted(ChallengeState state);
    engine::Routine AddTimeAndResume(int extraTime);
    engine::Routine ResumeCountdown();

    std::unique_ptr<Tools::Timer> challengeTimer;
    int totalTime = 0;
    int actualTotalTime = 0;
    bool isGameplayActive = false;
    engine::RoutineHandle resumeCountdown;
    engine::RoutineHandle addingTime;
};

} // namespace PTQ
