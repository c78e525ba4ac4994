/*
 * Puts the challenge clock on hold around a rewarded ad and builds the button that offers it. A
 * click raises a shared flag and pauses the timer before the base class takes over, and the
 * granted reward lets the timer go again.
 */
#include "game/challenge/ChallengeContinueRewardButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/localization/LocalizedTextScript.h"

namespace PTQ {

void ChallengeContinueRewardButton::OnWatchVideoClicked() {
    // ChallengeGameplayHandler::OnGameForegrounded clears this flag and skips its 3-2-1 once, so
    // it must be up before the ad can send the app to the background.
    GameConstants::ChallengeRewardedVideoStarted = true;
    GameEvents::PauseChallengeTimer(true);
    BaseRewardedAdButton::OnWatchVideoClicked();
}

void ChallengeContinueRewardButton::RewardGrantedCallback() {
    BaseRewardedAdButton::RewardGrantedCallback();
    GameEvents::PauseChallengeTimer(false);
}

ChallengeContinueRewardButton& ChallengeContinueRewardButton::Build(const engine::UIBuilder& holder) {
    auto& button = holder.Object().AddComponent<ChallengeContinueRewardButton>();
    engine::Text& label = BuildFace(holder, button, "txt_challenge_continue_btn");
    // A long translation may shrink to 55 percent: from 40 units down to 22.
    label.SetBestFit(true, label.FontSize() * 0.55f, label.FontSize());
    label.gameObject().AddComponent<Tormelin::Localization::LocalizedTextScript>(
        "txt_challenge_continue_btn", Tormelin::Localization::FontType::Bold);
    return button;
}

} // namespace PTQ
