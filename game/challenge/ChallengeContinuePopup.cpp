/*
 * Runs the offer to continue a challenge after time is up. OnShowing fills the texts, picks the
 * title for the language and starts the needle, which turns until OnHiding stops it. The offer
 * ends in one of two ways: a granted reward resumes the challenge and closes it, or the no button
 * closes it cancelled. Both check IsShowing first, so only an open offer can be answered.
 */
#include "game/challenge/ChallengeContinuePopup.h"
#include <any>
#include <charconv>
#include <string>
#include <fmt/format.h>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/challenge/ChallengeContinueRewardButton.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameController.h"
#include "game/localization/LocalizationHandler.h"
#include "platform/backend/AnalyticsParameter.h"

namespace PTQ {

namespace {

using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationHandler;

constexpr float kNeedleTurnSeconds = 0.5f;
// Counted from the start of a turn, not its end, as the tween is not awaited: 0.5 seconds of
// movement and 0.25 of standing still. Four steps, a full circle, take 3 seconds.
constexpr float kNeedleRestSeconds = 0.75f;
constexpr float kNeedleStepDegrees = 90.0f;

void LogWithChallenge(const std::string& eventName) {
    const GameController* controller = GameController::Instance();
    const platform::AnalyticsParameter id("challenge_id", controller != nullptr ? controller->GetActiveChallengeID() : std::string());
    GameEvents::LogAnalyticsEvent(eventName, &id);
}

} // namespace

void ChallengeContinuePopup::Initialize() {
    Popup::Initialize();
    // The button keeps this callback, so it carries a token and checks it before touching the
    // popup, which may be gone when the reward arrives.
    challengeContinue->OnRewardGranted = [this, alive = Token()] {
        if (alive.Alive()) {
            OnChallengeContinueSuccess();
        }
    };
}

void ChallengeContinuePopup::OnShowing(const UIData& inputData) {
    Popup::OnShowing(inputData);
    GameEvents::ClearSelectedLetters();
    const GameController* controller = GameController::Instance();
    txtExtraTime->SetText(fmt::format("+{0}s", controller != nullptr ? controller->GetChallengeResumeTimer() : 0));

    // Back to zero, since TurnNeedle takes its first target, -90, from there. The old routine is
    // stopped first so that two never drive one needle.
    timerHand->SetRotation(0.0f);
    StopRoutine(needleRoutine);
    needleRoutine = StartRoutine(TurnNeedle());

    txtMessage->SetText(
        fmt::format(fmt::runtime(LocalizationHandler::GetLocalizedString("msg_challenge_continue")), WordsLeft(inputData)));
    LogWithChallenge("challenge_timeup_shown");

    const bool english = LocalizationHandler::GetLanguageType() == LanguageType::English;
    imageTitle2Obj->SetActive(english);
    txtTitle2Obj->gameObject().SetActive(!english);
    if (!english) {
        txtTitle2Obj->SetText(LocalizationHandler::GetLocalizedString("text_up"));
    }
}

void ChallengeContinuePopup::OnHiding() {
    Popup::OnHiding();
    StopRoutine(needleRoutine);
}

// Has no end of its own and runs until StopRoutine. The angle is not wrapped: targets go -90,
// -180, -270, -360, -450, each a quarter beyond the last, so the needle keeps its direction.
engine::Routine ChallengeContinuePopup::TurnNeedle() {
    engine::Tween::Kill(timerHand->gameObject());
    float angle = -kNeedleStepDegrees;
    while (true) {
        engine::Tween::Rotation(timerHand->gameObject(), angle, kNeedleTurnSeconds).SetEase(engine::Ease::InOutSine);
        co_await engine::WaitForSeconds(kNeedleRestSeconds);
        angle -= kNeedleStepDegrees;
    }
}

void ChallengeContinuePopup::OnChallengeContinueSuccess() {
    // A reward that arrives after the offer has closed neither logs nor resumes the challenge.
    if (!IsShowing()) {
        return;
    }
    LogWithChallenge("challenge_timeup_yes_clicked");
    GameEvents::ChangeChallengeState(ChallengeState::Resumed);
    Hide(false);
}

void ChallengeContinuePopup::OnNoClicked() {
    if (!IsShowing()) {
        return;
    }
    LogWithChallenge("challenge_timeup_no_clicked");
    Hide(true);
}

// A count, or its text; anything else is none left.
int ChallengeContinuePopup::WordsLeft(const UIData& inputData) {
    if (!inputData || inputData->empty()) {
        return 0;
    }
    const std::any& item = inputData->front();
    if (const int* count = std::any_cast<int>(&item)) {
        return *count;
    }
    int parsed = 0;
    if (const std::string* text = std::any_cast<std::string>(&item)) {
        // Reads leading digits only: "12" and "12 left" give 12, while "left" or a number too
        // large for an int leaves parsed at 0.
        std::from_chars(text->data(), text->data() + text->size(), parsed);
    }
    return parsed;
}

} // namespace PTQ
