#pragma once
#include <optional>
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/core/GameplayRewardMultiplierData.h"
#include "game/core/ScratchCardRewards.h"
#include "game/gameplay/LevelCompletePayload.h"
#include "game/gameplay/TutorialCompletePayload.h"

namespace PTQ {

class ActiveLevel;
class GameController;
class RemoteConfigInitialize;

// The end of a level: once the letters have landed a complete board is paid for at once (the
// bonus-word coins, the per-level coins or a chapter's reward, and the score as points), the
// level's progress is closed, and after the animations the end page is shown with what was
// paid. The tutorial level has a page of its own and pays nothing here; a challenge level ends
// through the controller's challenge.
class LevelCompletion {
public:
    explicit LevelCompletion(GameController& controller);

    void ReadRemoteValues(const RemoteConfigInitialize& config);
    // A level start: no check pending, nothing finished or paid.
    void ResetForLevel();

    // Checks again, after the letters have landed, whether the board is complete.
    void CheckForLevelCompleted(const ActiveLevel& level);
    void ProcessLevelCompleteData(bool boardCompleted);
    void CompleteLevel(const ActiveLevel& level);
    void CompleteTutorialLevel(const ActiveLevel& level);
    int CalculateGamePointsAwardedForLevel(const ActiveLevel& level) const;
    void CreditFinishedLevelBeforeSave();

    bool IsLevelFinished() const { return isLevelFinished; }
    // The board takes no more words; a challenge's clock ends the level this way too.
    void SetLevelFinished(bool finished) { isLevelFinished = finished; }
    bool HasLevelCompleteCoinsAdded() const { return hasLevelCompleteCoinsAdded; }
    void MarkRewardsPaid() { hasLevelCompleteCoinsAdded = true; }
    const std::optional<LevelCompletePayload>& LastLevelCompletePayload() const { return lastLevelCompletePayload; }
    const std::optional<TutorialCompletePayload>& LastTutorialCompletePayload() const {
        return lastTutorialCompletePayload;
    }
    const ScratchCardRewards& GetScratchCardRewards() const { return scratchCardRewards; }
    const GameplayRewardMultiplierData& RewardMultiplier() const { return rewardMultiplierData; }

    // The waits before an end page: the points panel, then the praise text.
    engine::Routine WaitForStreakPanel();
    engine::Routine WaitForPraise();

private:
    engine::Routine WaitAndCheckLevelComplete(ActiveLevel level);
    static void SaveToDisk();
    engine::Routine ShowLevelCompletePopup(LevelCompletePayload payload);
    engine::Routine ShowTutorialLevelCompletePopup(TutorialCompletePayload payload);

    GameController& controller;
    bool isLevelFinished = false;
    bool hasLevelCompleteCoinsAdded = false;
    engine::RoutineHandle levelCompleteCheck;
    std::optional<LevelCompletePayload> lastLevelCompletePayload;
    std::optional<TutorialCompletePayload> lastTutorialCompletePayload;
    ScratchCardRewards scratchCardRewards;
    GameplayRewardMultiplierData rewardMultiplierData;
};

} // namespace PTQ
