/*
 * Runs the two buttons shown after a replayed level. ResetPanel shrinks both to nothing,
 * SetupContinueButton stores what the next button shows and does, and AnimateIn grows both and
 * starts the effects. Either button may be absent, so each use is guarded.
 */
#include "game/rewards/ReplayPanelUI.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/GameEvents.h"
#include "game/menus/ButtonWithTag.h"
#include "game/ui/ScreenManager.h"
#include "platform/backend/AnalyticsParameter.h"

namespace PTQ {

namespace {

void SetScale(engine::Component* part, float scale) {
    if (part != nullptr) {
        // A grow still running would overwrite the new scale on its next step, so it is ended
        // first.
        engine::Tween::Kill(part->gameObject());
        part->transform().SetLocalScale({scale, scale});
    }
}

void GrowIn(engine::Component* part) {
    if (part != nullptr) {
        engine::Tween::Kill(part->gameObject());
        engine::Tween::Scale(part->gameObject(), 1.0f, ReplayPanelUI::kGrowSeconds).SetEase(engine::Ease::OutBack);
    }
}

} // namespace

void ReplayPanelUI::ResetPanel() {
    SetScale(btnHome, 0.0f);
    SetScale(btnNext, 0.0f);
}

void ReplayPanelUI::Init(bool isAlreadyCompleted) {
    gameObject().SetActive(isAlreadyCompleted);
}

void ReplayPanelUI::SetupContinueButton(const LevelTagData* tag, int levelNumber, ContinueCallback callback) {
    continueCallback = std::move(callback);
    currentLevelNum = levelNumber;
    if (btnNext != nullptr) {
        btnNext->Setup(tag);
        // The effects stay off until AnimateIn, while the button may still be at scale zero.
        btnNext->StopFX();
    }
}

void ReplayPanelUI::AnimateIn() {
    GrowIn(btnHome);
    GrowIn(btnNext);
    if (btnNext != nullptr) {
        btnNext->PlayFX();
    }
}

void ReplayPanelUI::StopFX() {
    if (btnNext != nullptr) {
        btnNext->StopFX();
    }
}

void ReplayPanelUI::OnContinueClicked() {
    if (continueCallback) {
        continueCallback();
    }
}

void ReplayPanelUI::ReplayHomeClicked() {
    // The level number stays 0 until SetupContinueButton has run.
    const platform::AnalyticsParameter level("level_num", currentLevelNum);
    GameEvents::LogAnalyticsEvent("replay_end_screen_home_clicked", &level);
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->Home();
    }
}

} // namespace PTQ
