/*
 * Shows the challenge explanation once its owner asks for it and closes it on the next input.
 * ShowGridBG locks the back and coins buttons and lights the parts; OnAnyInput then stores the
 * shown preference and calls CloseFTUE. Closing undoes the lock, shows the coins and resumes the
 * challenge timer through GameEvents, so the overlay never touches the timer itself.
 */
#include "game/challenge/ChallengeGameplayFTUE.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/localization/LocalizationHandler.h"
#include "game/ui/AuthoredPart.h"
#include "game/ui/HudKeys.h"

namespace PTQ {

namespace {

const GameEvents::Keys& BackAndCoins() {
    static const GameEvents::Keys keys{HudKeys::kBack, HudKeys::kCoins};
    return keys;
}

GameEvents::TextParameters OverlayParameters() {
    GameEvents::TextParameters parameters;
    const GameController* controller = GameController::Instance();
    parameters.Set("challenge_id", controller != nullptr ? controller->GetActiveChallengeID() : std::string());
    // Without a controller the event still goes out, with an empty id and level 0.
    parameters.Set("level_num", std::to_string(controller != nullptr ? controller->LastCompletedLevelNumber() : 0));
    return parameters;
}

} // namespace

// The overlay wakes when it is first shown; before that no touch can concern it.
void ChallengeGameplayFTUE::Awake() {
    GameEvents::OnAnyInput.Add(this, &ChallengeGameplayFTUE::OnAnyInput);
}

void ChallengeGameplayFTUE::OnDestroy() {
    GameEvents::OnAnyInput.Remove(this, &ChallengeGameplayFTUE::OnAnyInput);
}

void ChallengeGameplayFTUE::ShowGridBG() {
    // The same two keys go out with true in CloseFTUE; the calls must stay paired or the buttons
    // keep the wrong state.
    GameEvents::DisableHudButtons(BackAndCoins(), false);
    gameObject().SetActive(true);
    ++ftueCounter;
    if (txtFTUE != nullptr) {
        txtFTUE->SetText(Tormelin::Localization::LocalizationHandler::GetLocalizedString(
            "txt_challenge_gameplay_ftue_msg_1"));
    }
    AuthoredPart::SetActive(panel, true);
    AuthoredPart::SetActive(gridOverlay, true);
    AuthoredPart::SetActive(nextButton, true);
    GameEvents::LogAnalyticsEvent("challenge_ftue_skip_clicked", OverlayParameters());
}

void ChallengeGameplayFTUE::OnAnyInput(bool) {
    // The counter is zero until the first showing and is not lowered afterwards, so later inputs
    // also get past this test. The finger's direction is ignored.
    if (ftueCounter > 0) {
        Preferences::SetHasChallengeFTUEShown(true);
        CloseFTUE();
    }
}

void ChallengeGameplayFTUE::CloseFTUE() {
    // Inputs after the closing end here, so the timer is not resumed and the event is not logged a
    // second time.
    if (!gameObject().ActiveSelf()) {
        return;
    }
    gameObject().SetActive(false);
    AuthoredPart::SetActive(gridOverlay, false);
    GameEvents::ShowChallengeCoinsUI(true);
    GameEvents::PauseChallengeTimer(false);
    GameEvents::DisableHudButtons(BackAndCoins(), true);
    GameEvents::LogAnalyticsEvent("challenge_ftue_completed", OverlayParameters());
}

} // namespace PTQ
