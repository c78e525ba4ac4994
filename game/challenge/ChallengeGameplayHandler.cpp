/*
 * Runs the countdown of a challenge and everything shown or heard with it. StartChallengeMode
 * reads the level time and starts a timer, whose ticks redraw the clock and switch the low-time
 * warning. Pauses arrive as a game event, also from this class's own 3-2-1, so they all pass
 * through OnPauseChallengeTimer. When time runs out the state changes to TimeUp; a Resumed state
 * later leads to a new timer with the extra seconds. isGameplayActive tells whether a countdown is
 * under way, paused or not.
 */
#include "game/challenge/ChallengeGameplayHandler.h"
#include <algorithm>
#include <fmt/format.h>
#include <string>
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/challenge/ChallengeGameplayFTUE.h"
#include "game/core/AppSleepHandler.h"
#include "game/core/ChallengeTriggerData.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/core/Timer.h"
#include "game/gameplay/GameController.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/HudKeys.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"

namespace PTQ {

namespace {

constexpr int kWarningSeconds = 10;
constexpr float kWarningMusicVolume = 0.8f;
// Half a second up and half a second down make a pulse of one second.
constexpr float kEdgePulseSeconds = 0.5f;
constexpr float kAddedTextDelaySeconds = 0.5f;
constexpr float kAddedTextSeconds = 1.0f;
constexpr float kCountdownGrowScale = 2.2f;
constexpr float kCountdownShrinkSeconds = 1.0f;
constexpr float kCountdownFadeInSeconds = 0.75f;
// A digit takes 1.0 plus 0.2 seconds, so three take 3.6; with the closing 0.5 the clock goes again
// after 4.1 seconds.
constexpr float kCountdownStepSeconds = 1.0f;
constexpr float kCountdownFadeOutSeconds = 0.2f;
constexpr float kCountdownEndSeconds = 0.5f;

const GameEvents::Keys& BackAndCoins() {
    static const GameEvents::Keys keys{HudKeys::kBack, HudKeys::kCoins};
    return keys;
}

// Stops the pulse before clearing the alpha, since a tween still running would bring the glow
// back. A missing group is added, so the edges can be hidden whatever their setup.
void HideEdges(engine::GameObject* edges) {
    if (edges == nullptr) {
        return;
    }
    engine::Tween::Kill(*edges);
    engine::CanvasGroup* group = edges->GetComponent<engine::CanvasGroup>();
    if (group == nullptr) {
        group = &edges->AddComponent<engine::CanvasGroup>();
    }
    group->SetAlpha(0.0f);
}

} // namespace

// Constructor and destructor are defined here because the header only declares Timer, and
// unique_ptr needs the full type to delete it.
ChallengeGameplayHandler::ChallengeGameplayHandler() = default;
ChallengeGameplayHandler::~ChallengeGameplayHandler() = default;

void ChallengeGameplayHandler::Awake() {
    GameEvents::OnChallengeStateChanged.Add(this, &ChallengeGameplayHandler::OnChallengeCompleted);
    GameEvents::OnPauseChallengeTimer.Add(this, &ChallengeGameplayHandler::OnPauseChallengeTimer);
}

// Mirrors Awake: each listener added there is removed here, so no event reaches a destroyed
// handler.
void ChallengeGameplayHandler::OnDestroy() {
    GameEvents::OnChallengeStateChanged.Remove(this, &ChallengeGameplayHandler::OnChallengeCompleted);
    GameEvents::OnPauseChallengeTimer.Remove(this, &ChallengeGameplayHandler::OnPauseChallengeTimer);
    challengeTimer.reset();
}

void ChallengeGameplayHandler::StartChallengeMode() {
    SoundHandler::PlayMusic(SoundType::CHALLENGE_BGM, true);
    if (txtAddedNewText != nullptr) {
        txtAddedNewText->SetAlpha(0.0f);
    }
    HideEdges(timerEdges);
    if (timerObject != nullptr) {
        timerObject->SetActive(true);
    }

    const GameController* controller = GameController::Instance();
    totalTime = controller != nullptr ? controller->GetChallengeTriggerData().levelTime : 0;
    // Keeps the level's full length for the dial, while totalTime is overwritten by a continue.
    // With a level of 120 seconds and a continue of 30, the dial starts again at a quarter.
    actualTotalTime = totalTime;
    AppSleepHandler::ShouldNotSleep();
    StartLevelTimer(totalTime);

    // A player who knows the mode gets the coins at once. Otherwise the overlay shows them on
    // closing and also resumes the timer paused here, which has to exist by then, hence the
    // earlier StartLevelTimer.
    if (Preferences::HasChallengeFTUEShown()) {
        GameEvents::ShowChallengeCoinsUI(true);
    } else {
        if (ftueHandler != nullptr) {
            ftueHandler->ShowGridBG();
        }
        challengeTimer->Pause();
    }

    GameEvents::TextParameters parameters;
    parameters.Set("challenge_id", controller != nullptr ? controller->GetActiveChallengeID() : std::string());
    parameters.Set("game_type", controller != nullptr ? controller->CurrentGameType() : std::string());
    parameters.Set("level_num", std::to_string(controller != nullptr ? controller->LastCompletedLevelNumber() : 0));
    GameEvents::LogAnalyticsEvent("challenge_started", parameters);
}

// Hides the clock and the coins only. A running timer is ended by OnChallengeCompleted or replaced
// by the next StartLevelTimer.
void ChallengeGameplayHandler::HideChallengeMode() {
    if (timerObject != nullptr) {
        timerObject->SetActive(false);
    }
    GameEvents::ShowChallengeCoinsUI(false);
}

// --- The countdown ---

void ChallengeGameplayHandler::StartLevelTimer(int seconds) {
    // Both callbacks capture this, so they first ask the token whether the handler still lives.
    const engine::LifetimeToken life = Token();
    // Assigning the new timer destroys the previous one together with its listeners, so the tick
    // listener is added again for each countdown.
    challengeTimer = std::make_unique<Tools::Timer>(
        seconds,
        [this, life] {
            if (life.Alive()) {
                OnChallengeTimerFinished();
            }
        },
        [this, life] {
            if (life.Alive()) {
                OnChallengeTimerCancelled();
            }
        },
        "ChallengeTimer");
    challengeTimer->OnTimeUpdated.Add(this, &ChallengeGameplayHandler::OnChallengeTimerUpdated);
    // Set before the start: a countdown of no seconds ends inside it.
    isGameplayActive = true;
    challengeTimer->StartTimer();
}

void ChallengeGameplayHandler::OnChallengeTimerFinished() {
    // Lowered before the state change, so whatever that change sets off already finds the
    // countdown over, and a late resume cannot start the low-time loop.
    isGameplayActive = false;
    GameEvents::ChangeChallengeState(ChallengeState::TimeUp);
}

void ChallengeGameplayHandler::OnChallengeTimerCancelled() {
    isGameplayActive = false;
}

void ChallengeGameplayHandler::OnChallengeTimerUpdated(int) {
    // The elapsed seconds passed in are ignored; text, fill and needle all use the remaining time.
    const int remaining = challengeTimer->GetRemainingTime();
    if (txtTimer != nullptr) {
        txtTimer->SetText(challengeTimer->GetRemainingTimeString());
    }
    // A level without time shows an empty clock.
    const float fill = actualTotalTime > 0 ? static_cast<float>(remaining) / static_cast<float>(actualTotalTime) : 0.0f;
    if (timerFillerImage != nullptr) {
        timerFillerImage->SetFillAmount(fill);
    }
    if (timerHand != nullptr) {
        // A full dial is 360 degrees, so 30 of 120 seconds gives 90. The clamp holds the needle
        // within one turn when a continue grants more seconds than the level had.
        timerHand->transform().SetRotation(std::clamp(fill, 0.0f, 1.0f) * 360.0f);
    }

    if (remaining <= kWarningSeconds) {
        if (timerEdges != nullptr) {
            // Each tick of the last ten seconds starts a new pulse, so the previous one is ended
            // first and the two do not fight over the alpha.
            engine::Tween::Kill(*timerEdges);
            engine::Sequence::Create()
                .Append(engine::Tween::Alpha(*timerEdges, 1.0f, kEdgePulseSeconds))
                .Append(engine::Tween::Alpha(*timerEdges, 0.0f, kEdgePulseSeconds))
                .SetTarget(*timerEdges);
        }
        if (timerFillerImage != nullptr) {
            timerFillerImage->SetColor(closingTimeColor);
        }
        SoundHandler::ChangeMusicVolume(kWarningMusicVolume);
        SoundHandler::PlayLoopSound(SoundType::CHALLENGE_LOW_TIME);
        return;
    }
    // Above ten seconds every part of the warning is taken back. This matters after a continue,
    // when the new countdown can start high while the fill and the music volume still stand as the
    // warning left them.
    if (timerFillerImage != nullptr) {
        timerFillerImage->SetColor(normalTimeColor);
    }
    HideEdges(timerEdges);
    SoundHandler::ChangeMusicVolume(1.0f);
    SoundHandler::StopLoopSound();
}

void ChallengeGameplayHandler::OnPauseChallengeTimer(bool pause) {
    // A pause or resume can be sent before any level has started a timer.
    if (!challengeTimer) {
        return;
    }
    if (pause) {
        challengeTimer->Pause();
        return;
    }
    // The next tick may be most of a second away; the warning must not wait for it. With exactly
    // ten seconds left that tick starts it.
    if (isGameplayActive && challengeTimer->GetRemainingTime() < kWarningSeconds) {
        SoundHandler::PlayLoopSound(SoundType::CHALLENGE_LOW_TIME);
    }
    challengeTimer->Resume();
}

void ChallengeGameplayHandler::OnChallengeCompleted(ChallengeState state) {
    switch (state) {
    case ChallengeState::Completed:
    case ChallengeState::Aborted:
        // A continue's countdown still to come, or a 3-2-1 that would resume the clock, must not
        // outlive the attempt.
        StopRoutine(addingTime);
        StopRoutine(resumeCountdown);
        if (resumeCountdownObject != nullptr) {
            resumeCountdownObject->SetActive(false);
        }
        if (challengeTimer) {
            // The timer object stays after the stop, so the pause listener must not take its
            // presence as a sign of a running attempt.
            challengeTimer->StopTimer();
        }
        SoundHandler::StopLoopSound();
        break;
    case ChallengeState::TimeUp:
        SoundHandler::StopLoopSound();
        break;
    case ChallengeState::Resumed: {
        const GameController* controller = GameController::Instance();
        totalTime = controller != nullptr ? controller->GetChallengeResumeTimer() : 0;
        // A second Resumed within the wait replaces the first, so just one new timer is started.
        StopRoutine(addingTime);
        addingTime = StartRoutine(AddTimeAndResume(totalTime));
        break;
    }
    }
}

// Shows the added seconds and then starts a separate countdown of just those seconds; nothing is
// added to the old timer. The new clock starts 0.5 plus 1.0 seconds after the continue, when the
// text has risen and faded.
engine::Routine ChallengeGameplayHandler::AddTimeAndResume(int extraTime) {
    co_await engine::WaitForSeconds(kAddedTextDelaySeconds);
    if (txtAddedNewText != nullptr) {
        engine::GameObject& added = txtAddedNewText->gameObject();
        // Tweens left from an earlier continue would overwrite the alpha and position set below.
        engine::Tween::Kill(added);
        txtAddedNewText->SetText(fmt::format("{0}s", extraTime));
        txtAddedNewText->SetAlpha(1.0f);
        added.transform().SetAnchoredPosition(addedTextStartPos);
        engine::Tween::Alpha(*txtAddedNewText, 0.0f, kAddedTextSeconds).SetEase(engine::Ease::OutSine);
        engine::Tween::AnchoredPositionY(added, addedTextEndPos.y, kAddedTextSeconds).SetEase(engine::Ease::OutSine);
    }
    co_await engine::WaitForSeconds(kAddedTextSeconds);
    StartLevelTimer(extraTime);
}

// --- Coming back to the app ---

void ChallengeGameplayHandler::OnGameForegrounded() {
    // Back from a rewarded ad: the ad's own close resumes the clock.
    if (GameConstants::ChallengeRewardedVideoStarted) {
        // Cleared on use, so the flag covers one return and the next one counts down as usual.
        GameConstants::ChallengeRewardedVideoStarted = false;
        return;
    }
    // A clock already paused is left to whoever paused it. That includes a 3-2-1 still running,
    // which pauses the clock itself, so a second return does not restart the count.
    if (!challengeTimer || challengeTimer->IsPaused() || !isGameplayActive || !Preferences::HasChallengeFTUEShown()) {
        return;
    }
    // Either popup may cover the board, and a count under it would set the clock going while the
    // player decides.
    const PopupManager* popups = PopupManager::Instance();
    if (popups != nullptr && (popups->IsPopupActive(PopupIDs::challengeQuitPopup) ||
                              popups->IsPopupActive(PopupIDs::challengeContinuePopup))) {
        return;
    }
    StopRoutine(resumeCountdown);
    resumeCountdown = StartRoutine(ResumeCountdown());
}

engine::Routine ChallengeGameplayHandler::ResumeCountdown() {
    GameEvents::DisableHudButtons(BackAndCoins(), false);
    if (resumeCountdownObject != nullptr) {
        resumeCountdownObject->SetActive(true);
    }
    GameEvents::PauseChallengeTimer(true);
    for (int n = 3; n >= 1; --n) {
        if (txtResumeCountdown != nullptr) {
            engine::GameObject& digit = txtResumeCountdown->gameObject();
            // The digit object is reused for 3, 2 and 1, so old tweens end before its scale and
            // alpha are set back.
            engine::Tween::Kill(digit);
            txtResumeCountdown->SetAlpha(0.0f);
            txtResumeCountdown->SetText(std::to_string(n));
            digit.transform().SetLocalScale({kCountdownGrowScale, kCountdownGrowScale});
            engine::Tween::Scale(digit, 1.0f, kCountdownShrinkSeconds).SetEase(engine::Ease::InOutSine);
            engine::Tween::Alpha(*txtResumeCountdown, 1.0f, kCountdownFadeInSeconds).SetEase(engine::Ease::InOutSine);
        }
        // The routine waits whether or not the text exists, so the clock is held equally long
        // without it.
        co_await engine::WaitForSeconds(kCountdownStepSeconds);
        if (txtResumeCountdown != nullptr) {
            engine::Tween::Alpha(*txtResumeCountdown, 0.0f, kCountdownFadeOutSeconds);
        }
        co_await engine::WaitForSeconds(kCountdownFadeOutSeconds);
    }
    if (txtResumeCountdown != nullptr) {
        engine::Tween::Alpha(*txtResumeCountdown, 0.0f, kCountdownEndSeconds);
    }
    co_await engine::WaitForSeconds(kCountdownEndSeconds);
    // Goes through the event, so OnPauseChallengeTimer also brings back the low-time sound when
    // fewer than ten seconds are left.
    GameEvents::PauseChallengeTimer(false);
    GameEvents::DisableHudButtons(BackAndCoins(), true);
    if (resumeCountdownObject != nullptr) {
        resumeCountdownObject->SetActive(false);
    }
}

} // namespace PTQ
