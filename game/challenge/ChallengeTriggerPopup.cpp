/*
 * Runs the challenge offer from the moment it shows to the player's answer. OnShowing resets what
 * an earlier showing left behind, then a saved preference decides between the explanation pages
 * and the power-play button. Play and a granted reward take similar paths: both count the
 * challenge in the saved statistics, hide the popup and have GameController start the level, with
 * a flag telling the two apart. The first close only brings up the hint bubble, and a later one
 * hides the offer. All three answers do nothing unless the popup is showing.
 */
#include "game/challenge/ChallengeTriggerPopup.h"
#include <string>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ShineEffect.h"
#include "game/challenge/ChallengePowerplayRewardButton.h"
#include "game/challenge/ChallengeTriggerFTUE.h"
#include "game/core/ChallengeDBData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"

namespace PTQ {

namespace {

constexpr float kShineSeconds = 2.5f;
// Counted from the start of one shine to the start of the next: 3.5 seconds less the 2.5 of the
// shine leaves 1 second of rest.
constexpr float kShineEverySeconds = 3.5f;
constexpr float kHintGrowSeconds = 0.5f;

// The mode is checked first, so "exp" means a power play is enabled but coins are not allowed for
// it.
std::string PowerplayType(const GameController& controller) {
    if (!controller.IsPowerplayModeEnabled()) {
        return "none";
    }
    return controller.IsCoinsPowerplayAllowed() ? "coins" : "exp";
}

} // namespace

void ChallengeTriggerPopup::Initialize() {
    Popup::Initialize();
    // The reward can arrive after the popup is destroyed, so the token is checked before this is
    // touched.
    btnPowerplay->OnRewardGranted = [this, alive = Token()] {
        if (alive.Alive()) {
            OnPowerplaySuccess();
        }
    };
}

void ChallengeTriggerPopup::OnShowing(const UIData& inputData) {
    Popup::OnShowing(inputData);
    // A bubble still growing from the last showing would overwrite the zero scale set below.
    engine::Tween::Kill(*closeFTUE);
    closeFTUE->SetActive(false);
    closeFTUE->transform().SetLocalScale({0.0f, 0.0f});
    coinsFallingParticle->Play();
    // An old loop may still be in its wait; left running, it would shine alongside the new one.
    StopRoutine(shining);
    shining = StartRoutine(ShineTitle());

    if (Preferences::HasChallengeFTUEShown()) {
        ftueHandler->HideFTUE();
        const GameController* controller = GameController::Instance();
        // Without a controller no power play is offered.
        btnPowerplay->SetupPowerplay(controller != nullptr && controller->IsPowerplayModeEnabled());
    } else {
        ftueHandler->Show();
        ftueHandler->ShowFTUE();
        btnPowerplay->SetupPowerplay(false);
    }
    // Has to follow SetupPowerplay, since the width depends on whether that left the power-play
    // button active: 280 beside it, 480 alone.
    btnPlay->SetSizeDelta(btnPowerplay->gameObject().ActiveSelf() ? kPlaySizeBeside : kPlaySizeAlone);
    GameEvents::LogAnalyticsEvent("challenge_popup_shown", OfferParameters());
}

void ChallengeTriggerPopup::OnHiding() {
    Popup::OnHiding();
    coinsFallingParticle->Stop();
}

engine::Routine ChallengeTriggerPopup::ShineTitle() {
    // Checked only between waits, so the loop can outlast the showing by up to 3.5 seconds.
    while (IsShowing()) {
        titleShine->Play(kShineSeconds);
        co_await engine::WaitForSeconds(kShineEverySeconds);
    }
}

void ChallengeTriggerPopup::OnPlayClicked() {
    if (!IsShowing()) {
        return;
    }
    ftueHandler->Hide();
    ftueHandler->ResetFTUE();
    // This is a local copy, so the new count is lost unless it is written back.
    ChallengeDBData statistics = Preferences::GetChallengeDBData();
    ++statistics.challengesPlayed;
    Preferences::SetChallengeDBData(statistics);
    GameEvents::LogAnalyticsEvent("challenge_play_clicked", OfferParameters());
    HidePromotion();
    Hide(false);
    if (GameController* controller = GameController::Instance()) {
        controller->StartChallengeLevel(false);
    }
}

void ChallengeTriggerPopup::OnPowerplaySuccess() {
    if (!IsShowing()) {
        return;
    }
    HidePromotion();
    Hide(false);
    // A power play raises both counters, so challengesPlayed includes the games in
    // powerplayPlayed.
    ChallengeDBData statistics = Preferences::GetChallengeDBData();
    ++statistics.challengesPlayed;
    ++statistics.powerplayPlayed;
    Preferences::SetChallengeDBData(statistics);
    GameController* controller = GameController::Instance();
    if (controller == nullptr) {
        return;
    }
    controller->StartChallengeLevel(true);
    GameEvents::TextParameters parameters;
    parameters.Set("level_num", std::to_string(controller->LastCompletedLevelNumber()));
    parameters.Set("challenge_id", controller->GetActiveChallengeID());
    parameters.Set("powerplay_type", PowerplayType(*controller));
    GameEvents::LogAnalyticsEvent("challenge_powerplay_clicked", parameters);
}

// The offer goes for good, so the first close only says so.
void ChallengeTriggerPopup::OnCloseClicked() {
    if (!IsShowing()) {
        return;
    }
    GameEvents::LogAnalyticsEvent("challenge_play_clicked", OfferParameters());
    if (Preferences::HasChallengeCloseFTUEShown()) {
        Hide(true);
        return;
    }
    // Set as the hint appears, so the next close takes the branch above.
    Preferences::SetHasChallengeCloseFTUEShown(true);
    closeFTUE->SetActive(true);
    closeFTUE->transform().SetLocalScale({0.0f, 0.0f});
    // OutBack grows the bubble a little past full size before it settles.
    engine::Tween::Scale(*closeFTUE, 1.0f, kHintGrowSeconds).SetEase(engine::Ease::OutBack);
}

void ChallengeTriggerPopup::HideCloseFTUE() {
    if (!closeFTUE->ActiveSelf()) {
        return;
    }
    engine::Tween::Kill(*closeFTUE);
    closeFTUE->SetActive(false);
}

void ChallengeTriggerPopup::HidePromotion() {
    GameEvents::ShowAppPromotion(false);
    GameEvents::ShowSocialPromotion(false);
}

GameEvents::TextParameters ChallengeTriggerPopup::OfferParameters() {
    const GameController* controller = GameController::Instance();
    GameEvents::TextParameters parameters;
    if (controller == nullptr) {
        // With no controller the event is still logged, but without parameters.
        return parameters;
    }
    parameters.Set("level_num", std::to_string(controller->LastCompletedLevelNumber()));
    parameters.Set("challenge_id", controller->GetActiveChallengeID());
    parameters.Set("powerplay_active", controller->IsPowerplayModeEnabled() ? "YES" : "NO");
    parameters.Set("powerplay_type", PowerplayType(*controller));
    return parameters;
}

} // namespace PTQ
