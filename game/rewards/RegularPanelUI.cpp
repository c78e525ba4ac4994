/*
 * Brings in the continue button of a regular level's result and, when the game allows it, a button
 * that multiplies the reward. ResetPanel shrinks both to nothing, SetupContinueButton connects
 * them with no offer standing, and AnimateIn grows them in and decides on the offer.
 * multiplierOffered records whether a granted reward still counts.
 */
#include "game/rewards/RegularPanelUI.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/GameController.h"
#include "game/menus/ButtonWithTag.h"
#include "game/monetization/GameplayEndscreenMultiplierRewardButton.h"
#include "game/rewards/LevelCompletePointsPanelUI.h"

namespace PTQ {

namespace {

void SetScale(engine::Component* part, float scale) {
    if (part != nullptr) {
        // A growth still running would overwrite the scale set here.
        engine::Tween::Kill(part->gameObject());
        part->transform().SetLocalScale({scale, scale});
    }
}

// Grows from the present scale, so ResetPanel has to come first for the full effect. OutBack
// swings a little past 1 before it settles.
void GrowIn(engine::Component& part) {
    engine::Tween::Kill(part.gameObject());
    engine::Tween::Scale(part.gameObject(), 1.0f, RegularPanelUI::kGrowSeconds).SetEase(engine::Ease::OutBack);
}

} // namespace

void RegularPanelUI::ResetPanel() {
    SetScale(btnMultiplier, 0.0f);
    SetScale(btnContinue, 0.0f);
}

void RegularPanelUI::Init(bool isAlreadyCompleted) {
    // A level completed before does not get this panel.
    gameObject().SetActive(!isAlreadyCompleted);
}

void RegularPanelUI::SetupContinueButton(const LevelTagData* tag, ContinueCallback callback) {
    continueCallback = std::move(callback);
    if (btnContinue != nullptr) {
        btnContinue->Setup(tag);
        btnContinue->StopFX();
    }
    // No offer stands until AnimateIn has asked the controller.
    SwitchMultiplier(false);
    if (btnMultiplier != nullptr) {
        btnMultiplier->OnRewardGranted = [this, alive = Token()] {
            if (alive.Alive()) {
                OnRewardMultiplierGranted();
            }
        };
        btnMultiplier->OnRewardFailed = [this, alive = Token()] {
            if (alive.Alive()) {
                OnRewardMultiplierFailed();
            }
        };
    }
}

void RegularPanelUI::AnimateIn() {
    if (btnContinue != nullptr) {
        GrowIn(*btnContinue);
        btnContinue->PlayFX();
    }
    const GameController* controller = GameController::Instance();
    // A multiplier below 2 would pay nothing more.
    if (controller == nullptr || !controller->ShouldShowRegularRewardMultiplier() ||
        controller->GetRegularRewardMultiplier() < 2 || btnMultiplier == nullptr) {
        return;
    }
    // The value is set before the button appears, so an old multiplier is not seen.
    btnMultiplier->SetupMultiplier(controller->GetRegularRewardMultiplier());
    SwitchMultiplier(true);
    GrowIn(*btnMultiplier);
}

void RegularPanelUI::StopFX() {
    if (btnContinue != nullptr) {
        btnContinue->StopFX();
    }
}

void RegularPanelUI::OnContinueClicked() {
    if (continueCallback) {
        continueCallback();
    }
}

void RegularPanelUI::OnRewardMultiplierGranted() {
    // The first grant ends the offer below, so a second report cannot multiply the coins again.
    if (!multiplierOffered) {
        return;
    }
    SwitchMultiplier(false);
    if (pointsPanelUI != nullptr) {
        pointsPanelUI->ShowMultipliedCoins();
    }
}

// A failed reward leaves the offer standing, so the button can be used again.
void RegularPanelUI::OnRewardMultiplierFailed() {}

bool RegularPanelUI::IsMultiplierOffered() const { return multiplierOffered; }

void RegularPanelUI::SwitchMultiplier(bool on) {
    // The flag follows the switch even without a button, so the two calls that withdraw the offer
    // still work.
    multiplierOffered = on;
    if (btnMultiplier != nullptr) {
        btnMultiplier->gameObject().SetActive(on);
    }
}

} // namespace PTQ
