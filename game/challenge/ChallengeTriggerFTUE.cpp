/*
 * Runs the paged explanation over the challenge offer. Show rewinds and fades the object in but
 * sets no message; ShowFTUE writes the message at ftueCounter and advances it, so the counter is
 * the number of pages shown. Taps arrive in SkipFTUE, which turns the page and brings in the hand
 * and the second dim for the last one. Hide fades out, while ResetFTUE and HideFTUE switch off at
 * once.
 */
#include "game/challenge/ChallengeTriggerFTUE.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameController.h"
#include "game/localization/LocalizationHandler.h"

namespace PTQ {

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kHandPulseScale = 1.2f;
constexpr float kHandPulseSeconds = 0.5f;

} // namespace

// Every showing starts on the first page, also after an offer closed half-way through.
void ChallengeTriggerFTUE::Show() {
    // A fade-out still running from Hide would otherwise end by switching the object off again.
    engine::Tween::Kill(gameObject());
    ftueCounter = 0;
    if (ftueOverlay != nullptr) {
        ftueOverlay->SetActive(false);
    }
    if (handRect != nullptr) {
        handRect->gameObject().SetActive(false);
    }
    gameObject().SetActive(true);
    cg->SetAlpha(0.0f);
    cg->ChangeInteraction(true);
    engine::Tween::Alpha(gameObject(), 1.0f, kFadeSeconds);
    if (firstFTUEOverlay != nullptr) {
        firstFTUEOverlay->SetActive(true);
    }
    Log("challenge_ftue_shown");
}

// Does nothing once the messages have run out, which also covers an empty list.
void ChallengeTriggerFTUE::ShowFTUE() {
    if (ftueCounter >= static_cast<int>(ftueMsgs.size())) {
        return;
    }
    txtMsg->SetText(Tormelin::Localization::LocalizationHandler::GetLocalizedString(ftueMsgs[ftueCounter]));
    ++ftueCounter;
}

void ChallengeTriggerFTUE::SkipFTUE() {
    Log("challenge_ftue_skip_clicked");
    // A visible hand means the last page is up and there is nothing left to turn; the tap has been
    // logged all the same.
    if (IsHandShowing()) {
        return;
    }
    // Tested before ShowFTUE advances the counter. With three messages and two shown, 3 == 2 + 1,
    // so this tap brings the hand together with the third message.
    if (static_cast<int>(ftueMsgs.size()) == ftueCounter + 1) {
        ShowHandRect();
    }
    ShowFTUE();
}

void ChallengeTriggerFTUE::ShowHandRect() {
    if (firstFTUEOverlay != nullptr) {
        firstFTUEOverlay->SetActive(false);
    }
    if (ftueOverlay != nullptr) {
        ftueOverlay->SetActive(true);
    }
    if (handRect == nullptr) {
        return;
    }
    engine::GameObject& hand = handRect->gameObject();
    hand.SetActive(true);
    // The pulse runs on the hand's own object, so killing the tweens of this component's object
    // does not stop it. Resetting the scale makes each pulse swing between 1.0 and 1.2.
    engine::Tween::Kill(hand);
    handRect->SetLocalScale({1.0f, 1.0f});
    engine::Tween::Scale(hand, kHandPulseScale, kHandPulseSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void ChallengeTriggerFTUE::Hide() {
    engine::Tween::Kill(gameObject());
    cg->SetAlpha(1.0f);
    engine::Tween::Alpha(gameObject(), 0.0f, kFadeSeconds).OnComplete([this, alive = Token()] {
        if (alive.Alive()) {
            gameObject().SetActive(false);
        }
    });
}

void ChallengeTriggerFTUE::ResetFTUE() {
    Log("challenge_ftue_skip_clicked");
    engine::Tween::Kill(gameObject());
    ftueCounter = 0;
    if (ftueOverlay != nullptr) {
        ftueOverlay->SetActive(false);
    }
    if (firstFTUEOverlay != nullptr) {
        firstFTUEOverlay->SetActive(false);
    }
    gameObject().SetActive(false);
    cg->SetAlpha(0.0f);
    cg->ChangeInteraction(false);
}

// Leaves ftueCounter alone, unlike ResetFTUE, so PagesShown still tells how far the player got.
void ChallengeTriggerFTUE::HideFTUE() {
    engine::Tween::Kill(gameObject());
    // The dim lies outside the fading group.
    if (ftueOverlay != nullptr) {
        ftueOverlay->SetActive(false);
    }
    cg->SetAlpha(0.0f);
    cg->ChangeInteraction(false);
    gameObject().SetActive(false);
}

// Asks for the state in the hierarchy, so a hand left on under a switched-off parent does not
// count.
bool ChallengeTriggerFTUE::IsHandShowing() const {
    return handRect != nullptr && handRect->gameObject().ActiveInHierarchy();
}

void ChallengeTriggerFTUE::Log(const std::string& eventName) const {
    const GameController* controller = GameController::Instance();
    GameEvents::TextParameters parameters;
    parameters.Set("challenge_id", controller != nullptr ? controller->GetActiveChallengeID() : std::string());
    parameters.Set("level_num", std::to_string(controller != nullptr ? controller->LastCompletedLevelNumber() : 0));
    GameEvents::LogAnalyticsEvent(eventName, parameters);
}

} // namespace PTQ
