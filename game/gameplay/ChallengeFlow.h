#pragma once
#include <optional>
#include <string>
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/challenge/ChallengeState.h"
#include "game/core/ChallengeLevel.h"
#include "game/core/ChallengeTriggerData.h"
#include "game/gameplay/ChallengeCompletePayload.h"

namespace PTQ {

class ActiveLevel;
class GameController;
class RemoteConfigInitialize;

// The controller's timed challenge: which first completions offer one, the start of an attempt,
// the end of its clock (a continue offered while any are left, else the end page) and the payout
// of a finished attempt, before the challenge end page shows what was paid.
class ChallengeFlow {
public:
    explicit ChallengeFlow(GameController& controller);

    void ReadRemoteValues(const RemoteConfigInitialize& config);

    const ChallengeTriggerData& TriggerData() const { return challengeTriggerData; }
    // The entry of the last completed level, or the first one when it has none.
    int GetActiveChallengeIndex() const;
    // The challenge chosen at the last trigger; empty before any.
    const std::string& GetActiveChallengeID() const;
    int GetChallengeResumeTimer() const { return challengeTriggerData.extraTime; }
    int ChallengeMaxContinue() const { return challengeTriggerData.maxContinue; }
    bool IsPowerplayModeEnabled() const;
    bool IsCoinsPowerplayAllowed() const;
    bool IsPowerplayModeSelected() const { return isPowerplayModeSelected; }
    bool IsCoinsPowerplaySelected() const { return isPowerplayModeSelected && IsCoinsPowerplayAllowed(); }

    // During the first completion of a regular level: true when it offers a challenge, which
    // becomes the chosen one.
    bool CheckTrigger(int completedLevelNumber);
    void StartChallengeLevel(bool hasSelectedPowerplay);
    void OnChallengeLevelCompleted(ChallengeState state);
    void OnChallengeContinuePopupClosed(bool cancelled);
    void CompleteChallengeLevel(const ActiveLevel& level);
    // Scores the attempt and, with saveData, pays it and counts it in the statistics.
    ChallengeCompletePayload GetChallengeCompleteData(bool saveData);

private:
    engine::Routine TimeUpRoutine();
    // After the time-up's waits: a continue while any are left, else the end page.
    void EndTimeUp(int startCount);
    engine::Routine ShowChallengeCompleteRoutine(ChallengeCompletePayload payload);
    void ShowChallengeCompleteScreen(ChallengeCompletePayload payload);
    int WordsNotFound() const;

    GameController& controller;
    ChallengeTriggerData challengeTriggerData;
    std::optional<ChallengeLevel> triggeredChallengeLevel;
    bool isPowerplayModeSelected = false;
    int currentChallengeContinueCounter = 0;
    engine::RoutineHandle timeUp;
};

} // namespace PTQ
