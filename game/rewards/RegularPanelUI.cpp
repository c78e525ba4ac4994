#include "game/rewards/RegularPanelUI.h"
#include <fmt/format.h>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Debugger.h"
#include "game/gameplay/GameController.h"
#include "game/menus/ButtonWithTag.h"
#include "game/rewards/LevelCompletePointsPanelUI.h"

namespace PTQ {

namespace {

void SetScale(engine::Component* part, float scale) {
    if (part != nullptr) {
        engine::Tween::Kill(part->gameObject());
        part->transform().SetLocalScale({scale, scale});
    }
}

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
    gameObject().SetActive(!isAlreadyCompleted);
}

void RegularPanelUI::SetupContinueButton(const LevelTagData* tag, ContinueCallback callback) {
    continueCallback = std::move(callback);
    if (btnContinue != nullptr) {
        btnContinue->Setup(tag);
        btnContinue->StopFX();
    }
    SwitchMultiplier(false);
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
    if (txtRewardMultiplier != nullptr) {
        txtRewardMultiplier->SetText(fmt::format("{}x", controller->GetRegularRewardMultiplier()));
    }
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

void RegularPanelUI::OnRewardMultiplierClicked() {
    if (!multiplierOffered) {
        return;
    }
    Debugger::Log("[RegularPanelUI] no rewarded ads yet; the multiplier ad cannot be shown");
    OnRewardMultiplierFailed();
}

void RegularPanelUI::OnRewardMultiplierGranted() {
    if (!multiplierOffered) {
        return;
    }
    SwitchMultiplier(false);
    if (pointsPanelUI != nullptr) {
        pointsPanelUI->ShowMultipliedCoins();
    }
}

void RegularPanelUI::OnRewardMultiplierFailed() {}

bool RegularPanelUI::IsMultiplierOffered() const { return multiplierOffered; }

void RegularPanelUI::SwitchMultiplier(bool on) {
    multiplierOffered = on;
    if (btnMultiplier != nullptr) {
        btnMultiplier->gameObject().SetActive(on);
    }
}

} // namespace PTQ
