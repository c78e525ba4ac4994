/*
 * Makes the player choose between this device's progress and the cloud's, and carries the choice
 * out. Show hides the parts, reads the two sets from the screen data, fills the cards and plays a
 * staggered entrance. The continue button appears and becomes usable once SelectItem has run.
 * OnContinueClicked then closes the page and either uploads the local progress in place of the
 * cloud record or loads the cloud set into the game. The pending flag in GameConstants is raised
 * by Show and lowered when the choice is carried out.
 */
#include "game/online/UIRestoreProgressScreen.h"
#include <any>
#include <string>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/AchievementsHandler.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/monetization/AdMediationHandler.h"
#include "game/online/FirebaseDBManager.h"
#include "game/online/FirebaseUserData.h"
#include "game/online/RestoreProgressItem.h"
#include "game/ui/HudKeys.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "platform/backend/AnalyticsParameter.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[RestoreProgress]";
constexpr float kEnterSeconds = 0.5f;
constexpr float kBannerDelay = 0.5f;
constexpr float kTopTextDelay = 0.5f;
// The delays count from Show and overlap the half-second tweens: the cloud card grows from 1.0 to
// 1.5, its mark and the local card from 1.5 to 2.0, and the local card's mark and the bottom text
// from 2.0 to 2.5.
constexpr float kCloudCardDelay = 1.0f;
constexpr float kLocalCardDelay = 1.5f;
constexpr float kBottomTextDelay = 2.0f;

std::string Tagged(std::string_view line) {
    return std::string(kTag) + " " + std::string(line);
}

void Shrink(engine::GameObject* object) {
    if (object != nullptr) {
        // If the page is shown again in the middle of an animation, the old tween would overwrite
        // the zero scale.
        engine::Tween::Kill(*object);
        object->transform().SetLocalScale({0.0f, 0.0f});
    }
}

void Clear(engine::CanvasGroup* group) {
    if (group != nullptr) {
        engine::Tween::Kill(group->gameObject());
        group->SetAlpha(0.0f);
    }
}

void FadeIn(engine::CanvasGroup* group, float delay) {
    if (group != nullptr) {
        engine::Tween::Alpha(group->gameObject(), 1.0f, kEnterSeconds).SetDelay(delay);
    }
}

} // namespace

void UIRestoreProgressScreen::Show(bool back, bool immediate, const UIData& data) {
    GameConstants::isRestoreProgressChoicePending = true;
    // Done before the base class shows the page, so no part is seen at full size ahead of its
    // entrance.
    HideParts();
    const GameController* controller = GameController::Instance();
    // Reports the level the player is on, not the last one finished: 7 completed levels give 8,
    // and a missing controller gives 1.
    const platform::AnalyticsParameter level("level_num",
                                             (controller != nullptr ? controller->LastCompletedLevelNumber() : 0) + 1);
    GameEvents::LogAnalyticsEvent("restore_progress_shown", &level);
    Screen::Show(back, immediate, data);
    // No way off the page but continue.
    GameEvents::DisableHudButtons(
        {HudKeys::kBack, HudKeys::kCoins, HudKeys::kChapter, HudKeys::kSettings, HudKeys::kAchievements}, false);

    // The caller must pass this device's set first and the cloud's second.
    localData = ReadSet(data, 0);
    cloudData = ReadSet(data, 1);
    // A starting value with no card marked. Continue is locked just below until a tap, and the tap
    // sets this field again through SelectItem.
    selectedItem = kCloudItem;
    if (btnContinue != nullptr) {
        btnContinue->SetInteractable(false);
    }
    if (localProgressItem != nullptr) {
        localProgressItem->Setup(localData);
    }
    if (cloudProgressItem != nullptr) {
        cloudProgressItem->Setup(cloudData);
    }
    // Guards against a second listener if Show runs again without a hide between, since one click
    // would then carry out the choice twice.
    if (btnContinue != nullptr && !continueListener) {
        continueListener = btnContinue->onClick.AddListener(Token(), [this] { OnContinueClicked(); });
    }
    AnimateIn();
}

void UIRestoreProgressScreen::HideParts() {
    Shrink(bannerTopRect);
    Shrink(localProgressItem != nullptr ? &localProgressItem->gameObject() : nullptr);
    Shrink(cloudProgressItem != nullptr ? &cloudProgressItem->gameObject() : nullptr);
    Shrink(btnContinue != nullptr ? &btnContinue->gameObject() : nullptr);
    Clear(txtTopCG);
    Clear(txtBottomCG);
}

// Leaves the continue button at zero scale on purpose: SelectItem brings it in.
void UIRestoreProgressScreen::AnimateIn() {
    if (bannerTopRect != nullptr) {
        engine::Tween::Scale(*bannerTopRect, 1.0f, kEnterSeconds).SetEase(engine::Ease::OutBack).SetDelay(kBannerDelay);
    }
    FadeIn(txtTopCG, kTopTextDelay);
    if (cloudProgressItem != nullptr) {
        cloudProgressItem->AnimateIn(kCloudCardDelay);
    }
    if (localProgressItem != nullptr) {
        localProgressItem->AnimateIn(kLocalCardDelay);
    }
    FadeIn(txtBottomCG, kBottomTextDelay);
}

// Picks one card and releases the other. An index that matches neither constant yields two null
// pointers, so both cards keep their look.
void UIRestoreProgressScreen::SelectItem(int itemIndex) {
    selectedItem = itemIndex;
    RestoreProgressItem* picked = itemIndex == kLocalItem   ? localProgressItem
                                  : itemIndex == kCloudItem ? cloudProgressItem
                                                            : nullptr;
    RestoreProgressItem* other = itemIndex == kLocalItem   ? cloudProgressItem
                                 : itemIndex == kCloudItem ? localProgressItem
                                                           : nullptr;
    if (picked != nullptr) {
        picked->Select();
    }
    if (other != nullptr) {
        other->Deselect();
    }
    if (btnContinue != nullptr) {
        // On a second tap the button may still be growing. The old tween is dropped, and the new
        // one goes on from the present scale.
        engine::Tween::Kill(btnContinue->gameObject());
        engine::Tween::Scale(btnContinue->gameObject(), 1.0f, kEnterSeconds).SetEase(engine::Ease::OutBack);
        btnContinue->SetInteractable(true);
    }
}

void UIRestoreProgressScreen::OnContinueClicked() {
    if (ScreenManager* screens = ScreenManager::Instance()) {
        // The page can be hidden before the choice is applied because both sets are held as copies
        // in this object.
        screens->HideScreen(id);
    } else {
        Hide(true, true);
    }
    GameConstants::shouldSave = true;
    // The device is linked to the account from here on, whichever progress it keeps.
    Preferences::SetFirebaseUserID(FirebaseUserData::userID.value_or(""));
    if (selectedItem == kLocalItem) {
        ContinueWithLocal();
    } else if (selectedItem == kCloudItem) {
        ContinueWithCloud();
    }
    Preferences::SetHasAutoLoginEnabled(true);
    if (GameConstants::isAchievementsShowPending) {
        // Cleared before the view opens, so one request leads to one showing.
        GameConstants::isAchievementsShowPending = false;
        ShowAchievementsView();
    }
    GameConstants::isRestoreProgressChoicePending = false;
    // After an automatic sign-in the waiting start-up enters the game itself.
    if (GameConstants::signingInFrom != StateSignInFrom::Auto) {
        if (ScreenManager* screens = ScreenManager::Instance()) {
            screens->Show(ScreenIDs::mainScreenID);
        }
    }
}

// The record goes and the local progress takes its place; the device counts as in sync only
// once that upload has gone through.
void UIRestoreProgressScreen::ContinueWithLocal() {
    // Lowered here already, ahead of the caller, so that handlers of the two events below find the
    // choice settled.
    GameConstants::isRestoreProgressChoicePending = false;
    Preferences::SetHasDataSynced(false);
    if (FirebaseDBManager* cloud = FirebaseDBManager::Instance()) {
        // Asked for before SavingData, so the removal is aimed at the old record and not at the
        // progress about to be saved.
        cloud->RemoveUserData(nullptr);
    } else {
        engine::Log::Error(Tagged("no cloud record manager: the old cloud progress stays beside the upload"));
    }
    GameEvents::SavingData();
    GameEvents::LogAnalyticsEvent("restore_progress_local_selected");
    GameEvents::ProgressFetched();
}

void UIRestoreProgressScreen::ContinueWithCloud() {
    if (AdMediationHandler* ads = AdMediationHandler::Instance()) {
        ads->StopRewardedTimer();
    }
    // The stored local progress is emptied before the cloud set is applied, so that nothing the
    // controller stores from it is wiped afterwards.
    Preferences::SetGameProgress("");
    if (GameController* controller = GameController::Instance()) {
        controller->ApplyData(cloudData);
    } else {
        engine::Log::Error(Tagged("no gameplay controller to take the cloud progress"));
    }
    Preferences::SetIsTutorialCompleted(true);
    GameEvents::LogAnalyticsEvent("restore_progress_cloud_selected");
    // Marked at once, unlike the local choice, because the device now takes what the cloud already
    // holds and no upload has to finish first.
    Preferences::SetHasDataSynced(true);
}

void UIRestoreProgressScreen::OnHiding() {
    if (btnContinue != nullptr && continueListener) {
        btnContinue->onClick.RemoveListener(*continueListener);
    }
    // Emptied so that the next Show attaches the listener again; with an old value left here its
    // check would skip that.
    continueListener.reset();
    Screen::OnHiding();
}

void UIRestoreProgressScreen::ShowAchievementsView() {
    AchievementsHandler* achievements = AchievementsHandler::Instance();
    if (achievements == nullptr) {
        engine::Log::Warning(Tagged("no achievements service to show the achievements of"));
        return;
    }
    achievements->ShowAchivementsUI();
}

// Returns a copy of one set. The pointer form of any_cast gives null for an entry of another type
// and does not throw. Unset data, a short list and a wrong type thus end alike: with one entry,
// index 1 fails the size check and the cloud card gets an empty object.
nlohmann::json UIRestoreProgressScreen::ReadSet(const UIData& data, std::size_t index) {
    if (data && index < data->size()) {
        if (const auto* set = std::any_cast<nlohmann::json>(&(*data)[index])) {
            return *set;
        }
    }
    engine::Log::Warning(Tagged("a progress set is missing; its card shows nothing"));
    return nlohmann::json::object();
}

} // namespace PTQ
