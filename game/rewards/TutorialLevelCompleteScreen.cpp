/*
 * Runs the end of the tutorial: it settles the rewards at once and then shows them being counted.
 * OnShowing checks the payload, marks the tutorial complete, notes the old balances, credits coins
 * and points, puts the parts in their hidden state and starts AnimateSequence. That routine works
 * only from the noted numbers and moves on by waiting for an animation event, the points widget
 * and the gift in turn. The play button stays dead until the routine's last step, and its press
 * leads on to the next level.
 */
#include "game/rewards/TutorialLevelCompleteScreen.h"
#include <any>
#include <functional>
#include <string>
#include <fmt/format.h>
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/Debugger.h"
#include "game/core/EventValues.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/TutorialCompletePayload.h"
#include "game/rewards/TutorialWelcomeBonusGiftUI.h"
#include "game/rewards/UIStreak.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/AnimationCallback.h"
#include "game/ui/HudKeys.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[TutorialLevelCompleteScreen]";
constexpr float kGrowSeconds = 0.5f;
// Shorter than the 0.35 s pulse that starts just before it, so the gift comes in while the panel
// is still settling.
constexpr float kScoreSettleSeconds = 0.2f;

void SetText(engine::Text* text, int value) {
    if (text != nullptr) {
        text->SetText(std::to_string(value));
    }
}

void SetScale(engine::RectTransform* rect, float scale) {
    if (rect != nullptr) {
        rect->SetLocalScale({scale, scale});
    }
}

// Tweens from whatever scale the object has, so SetScale to 0 has to come first for it to appear
// from nothing. OutBack carries it a little past 1 before it settles.
void GrowIn(engine::RectTransform* rect) {
    if (rect != nullptr) {
        engine::Tween::Scale(rect->gameObject(), 1.0f, kGrowSeconds).SetEase(engine::Ease::OutBack);
    }
}

void SetTrigger(engine::Animator* animator, std::string_view trigger) {
    if (animator != nullptr) {
        animator->SetTrigger(trigger);
    }
}

} // namespace

void TutorialLevelCompleteScreen::Awake() {
    if (btnPlay != nullptr) {
        btnPlay->onClick.AddListener(Token(), [this] { OnLevelButtonPressed(); });
    }
}

void TutorialLevelCompleteScreen::OnShowing(const UIData& data) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so empty data and wrong data both end in the branch below.
    const TutorialCompletePayload* payload =
        data && !data->empty() ? std::any_cast<TutorialCompletePayload>(&data->front()) : nullptr;
    GameController* controller = GameController::Instance();
    if (payload == nullptr || controller == nullptr) {
        // A showing with no data at all takes this path without an error in the log. In either
        // case nothing is paid and no animation starts.
        if (data) {
            Debugger::LogError(fmt::format("{} shown without the tutorial's payload or a controller", kTag));
        }
        GameEvents::DisableHudButtons({HudKeys::kBack, HudKeys::kCoins}, true);
        GameEvents::ChangeHudButtonsInteractions({HudKeys::kBack, HudKeys::kCoins}, true);
        GameEvents::DisableHudButtons({HudKeys::kTitle}, false);
        return;
    }

    SoundHandler::PlaySound(SoundType::LEVEL_COMPLETED);
    if (intelligenceAnim != nullptr) {
        // Switched off so that no clip drives the panel while it is hidden; AnimateSequence
        // switches it on again just before it plays the show clip.
        intelligenceAnim->SetEnabled(false);
        // Hidden until its clip brings it in, on every showing.
        if (engine::CanvasGroup* group = intelligenceAnim->GetComponent<engine::CanvasGroup>()) {
            group->SetAlpha(0.0f);
        }
    }
    if (welcomeGiftPanelCG != nullptr) {
        welcomeGiftPanelCG->SetAlpha(0.0f);
    }

    // Before any animation: from here on a pause saves the progress with the bonus paid.
    Preferences::SetIsTutorialCompleted(true);
    GameEvents::SavingData();

    // Blocks the button until the last step of AnimateSequence, so a press can't cut the sequence
    // short.
    if (btnPlay != nullptr) {
        btnPlay->SetInteractable(false);
    }
    SetScale(titleRect, 0.0f);

    awardedScore = payload->score;
    const int bonus = payload->welcomeBonusCoins;
    // Both old values are read before the credits below, since the screen counts up from them.
    // With 200 coins and a bonus of 100, the gift counts from 200 to 300 although the controller
    // has already been paid.
    const int balanceBefore = controller->Coins();
    currentScore = controller->GamePoints();
    controller->GiveCoins(bonus);
    controller->AddIntelligence(awardedScore);

    if (intelligenceAnimCallback != nullptr) {
        // The relay may outlive this screen, so the token is checked before the captured pointer
        // is used. Assigning replaces the handler of an earlier showing.
        intelligenceAnimCallback->onEventCallback = [this, life = Token()](std::string_view eventName) {
            if (life.Alive()) {
                OnIntelligenceAnimCallbacks(eventName);
            }
        };
    }

    SetScale(continueBtnTransform, 0.0f);
    SetText(txtWelcomeBonus, bonus);
    SetText(txtIntelligenceScore, currentScore);

    // A run left from an earlier showing is stopped first, or two sequences would write the same
    // texts and flags.
    StopRoutine(animationEnumerator);
    animationEnumerator = StartRoutine(AnimateSequence(bonus, balanceBefore, balanceBefore + bonus));

    GameEvents::LogAnalyticsEvent("tutorial_level_end_screen_shown",
                                  {{"internet_status", std::string(EventValues::GetOnlineStatus())},
                                   {"welcome_bonus", std::to_string(bonus)},
                                   {"user_type", std::string(EventValues::GetUserType())}});
}

void TutorialLevelCompleteScreen::OnIntelligenceAnimCallbacks(std::string_view eventName) {
    if (eventName == "ShowComplete") {
        isIntroAnimFinished = true;
    }
}

engine::Routine TutorialLevelCompleteScreen::AnimateSequence(int bonus, int balanceBefore, int balanceAfter) {
    GrowIn(titleRect);
    co_await engine::WaitForSeconds(kGrowSeconds);

    UIStreak* streak = UIStreak::Instance();
    // Set before the clip starts, so an old true can't skip the wait and a new event can't be
    // overwritten. Without an animator it is true from the outset, as no event would come.
    isIntroAnimFinished = intelligenceAnim == nullptr;
    if (intelligenceAnim != nullptr) {
        intelligenceAnim->SetEnabled(true);
        intelligenceAnim->Play("IntelligenceLevelCompleteShow");
    }
    if (streak != nullptr) {
        streak->ShowStreakPanel();
    }
    co_await engine::WaitUntil([this] { return isIntroAnimFinished; });

    SetTrigger(needleAnim, "Rotate");
    // With 40 points before and 25 awarded, the text counts from 40 to 65.
    const int pointsAfter = currentScore + awardedScore;
    // The widget is looked up again: it lives in the scene, outside this page.
    if ((streak = UIStreak::Instance()) != nullptr && streakIconRect != nullptr) {
        // Held in locals: temporaries inside a co_await are not safe with this compiler.
        std::function<void(int)> showPoints = [this](int value) { SetText(txtIntelligenceScore, value); };
        const engine::RoutineHandle moving =
            streak->RemoveStreakAnimation(*streakIconRect, currentScore, pointsAfter, std::move(showPoints));
        co_await moving;
    } else {
        Debugger::Log(fmt::format("{} no points widget; the points show at once", kTag));
    }
    // Sets the exact total on both paths: after the count, and when there was no widget to do the
    // counting.
    SetText(txtIntelligenceScore, pointsAfter);

    if (intelligenceAnim != nullptr) {
        intelligenceAnim->Play("IntelligenceLevelCompleteScoreFinished");
    }
    if ((streak = UIStreak::Instance()) != nullptr) {
        streak->HideStreakPanel();
    }
    SoundHandler::PlaySound(SoundType::INTELLIGENCE_COLLECTED);
    SetTrigger(needleAnim, "Idle");
    co_await engine::WaitForSeconds(kScoreSettleSeconds);

    if (welcomeGiftUI != nullptr) {
        // The layout leaves the gift panel inactive, so it has to be switched on before its
        // routine starts.
        welcomeGiftUI->gameObject().SetActive(true);
        const engine::RoutineHandle gift = welcomeGiftUI->Animate(bonus, balanceBefore, balanceAfter);
        // Holds the sequence until the gift has faded out; the button and the bonus line come in
        // only after that.
        co_await gift;
    }

    GameEvents::LogAnalyticsEvent("tutorial_welcome_bonus_collected");
    GrowIn(continueBtnTransform);
    if (welcomeGiftPanelCG != nullptr) {
        engine::Tween::Alpha(welcomeGiftPanelCG->gameObject(), 1.0f, kGrowSeconds);
    }
    GameEvents::ChangeState(GameStates::Game);
    GameEvents::DisableHudButtons({HudKeys::kBack}, true);
    GameEvents::ChangeHudButtonsInteractions({HudKeys::kCoins, HudKeys::kBack}, true);
    if (btnPlay != nullptr) {
        btnPlay->SetInteractable(true);
    }
}

void TutorialLevelCompleteScreen::OnLevelButtonPressed() {
    GameEvents::DisableHudButtons({HudKeys::kBack, HudKeys::kCoins}, false);
    // Without a controller only the step to the next level is left out; the HUD change and the
    // fade still happen.
    if (GameController* controller = GameController::Instance()) {
        controller->OnLevelCompletePlayNextClicked(false);
    }
    GameEvents::DoFadeInOut(nullptr);
}

} // namespace PTQ
