/*
 * Runs the level-complete page from the moment it is shown until the player moves on. A showing
 * with a payload stops the old sequence, resets the parts, copies the payload into fields and
 * starts one of two paths: RegularSequence for a first completion, or the intro clip whose event
 * starts ReplaySequence. The routines wait on flags that animation events and popup callbacks
 * change, and animationEnumerator holds the running one so that StopSequence can end it. Both
 * paths lead to OnPlayNextClicked, called by a continue button or, at a chapter's end, by the
 * sequence itself.
 */
#include "game/rewards/LevelCompleteScreen.h"
#include <algorithm>
#include <any>
#include <string>
#include <fmt/format.h>
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/EndOfFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/WaitUntil.h"
#include "engine/core/WaitWhile.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementsConditions.h"
#include "game/core/AchievementsHandler.h"
#include "game/core/Debugger.h"
#include "game/core/EventValues.h"
#include "game/core/GameAchievements.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/PackInfo.h"
#include "game/core/Preferences.h"
#include "game/gameplay/ChapterDownloadData.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameplayTexts.h"
#include "game/gameplay/LevelCompletePayload.h"
#include "game/gameplay/RemoteValue.h"
#include "game/rewards/ChapterUnlockTransitionUI.h"
#include "game/rewards/LevelCompletePointsPanelUI.h"
#include "game/rewards/RegularPanelUI.h"
#include "game/rewards/ReplayPanelUI.h"
#include "game/rewards/ScratchCardUI.h"
#include "game/rewards/UIStreak.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/AnimationCallback.h"
#include "game/ui/BannerService.h"
#include "game/ui/HudKeys.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "platform/backend/AnalyticsParameter.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[LevelCompleteScreen] ";
const GameEvents::Keys kBackAndCoins = {HudKeys::kBack, HudKeys::kCoins};
const GameEvents::Keys kBack = {HudKeys::kBack};
const GameEvents::Keys kTitle = {HudKeys::kTitle};

void ShowPromotions(bool show) {
    GameEvents::ShowSocialPromotion(show);
    GameEvents::ShowAppPromotion(show);
}

// Writes the controller's balance straight into the counter, which puts right a number that an
// interrupted coin flight left half way.
void ShowBalance() {
    CoinController* coins = CoinController::Instance();
    const GameController* controller = GameController::Instance();
    if (coins != nullptr && controller != nullptr) {
        coins->SetCoinsText(controller->Coins());
    }
}

// The count test of the prompts: every N-th level of the run; N = 0 never passes.
bool EveryNthLevel(int n) {
    // The first test also keeps the modulo from dividing by zero. With n = 5 a count of 10 passes
    // and 12 does not; a count of 0 passes for every n but 0.
    return n != 0 && GameConstants::GameplayCount % n == 0;
}

void UnlockAchievement(const std::string& id) {
    if (AchievementsHandler* achievements = AchievementsHandler::Instance()) {
        achievements->UnlockAchievment(id);
        return;
    }
    Debugger::Log(fmt::format("{}No achievements service to unlock \"{}\"", kTag, id));
}

} // namespace

// Squeezes a share of 0..1 into kProgressFloor..1, so that an empty bar still shows a stub. Were
// the floor 0.1, a share of 0.5 would give 0.5 * 0.9 + 0.1 = 0.55; a share above 1 counts as 1.
float LevelCompleteScreen::ChapterProgress(float share) {
    if (share < 0.0f) {
        return kProgressFloor;
    }
    return std::min(share, 1.0f) * (1.0f - kProgressFloor) + kProgressFloor;
}

void LevelCompleteScreen::OnShowing(const UIData& data) {
    // The pointer form of any_cast gives null for another type instead of throwing, so foreign
    // data is treated like none.
    const LevelCompletePayload* payload =
        data && !data->empty() ? std::any_cast<LevelCompletePayload>(&data->front()) : nullptr;
    if (payload != nullptr) {
        ShowWithPayload(*payload);
        return;
    }
    // Back from a page opened over this one: the sequence is over.
    ShowBackAndCoins();
    GameEvents::DisableHudButtons(kTitle, false);
    ShowPromotions(true);
}

void LevelCompleteScreen::ShowWithPayload(const LevelCompletePayload& payload) {
    // The old routine has to end before the reset, or it could go on to animate parts and set
    // flags of the new showing.
    StopSequence();
    ResetElements();
    ReadPayload(payload);
    if (chapterProgressCG != nullptr) {
        chapterProgressCG->SetAlpha(0.0f);
    }
    SetNeedle("Freeze");
    const PackInfo* active = Chapter(activePackIndex);
    if (chapterNameText != nullptr) {
        chapterNameText->SetText(active != nullptr ? active->displayName : std::string());
    }
    if (gamePointsText != nullptr) {
        // The score before this level; FlyPoints counts it up by awardedScore.
        gamePointsText->SetText(std::to_string(currentScore));
    }
    SetUpPanels();

    GameController* controller = GameController::Instance();
    PackInfo* next = nullptr;
    int nextIndex = 0;
    if (controller != nullptr) {
        controller->GetNextLevel(payload.level, next, nextIndex);
    }
    const std::vector<PackInfo>* packs = controller != nullptr ? &controller->PackInfos() : nullptr;
    // The distance from the first pack is the chapter's index, which requires next to point into
    // that same vector. Without a next level the active chapter stands in.
    unlockedPackIndex = next != nullptr && packs != nullptr ? static_cast<int>(next - packs->data()) : activePackIndex;

    if (intelligenceAnimCallback != nullptr) {
        // Assigned after ResetElements, which clears it. The relay may call after the page is
        // gone, so the token is tested before the page is used.
        intelligenceAnimCallback->onEventCallback = [this, alive = Token()](std::string_view eventName) {
            if (alive.Alive()) {
                OnIntelligenceAnimCallbacks(eventName);
            }
        };
    }
    GameEvents::SendAFEvent("level_complete_screen_shown");
    // Starts the visible part, so the panels, the callback and unlockedPackIndex must be ready by
    // now.
    ShowProgressAndTitle();

    GameEvents::TextParameters shown;
    shown.Set("internet_status", std::string(EventValues::GetOnlineStatus()));
    shown.Set("level_num", std::to_string(currentLevelNum));
    shown.Set("game_type", controller != nullptr ? controller->CurrentGameType() : std::string());
    GameEvents::LogAnalyticsEvent("end_screen_shown", shown);
    GameEvents::SavingData();
}

void LevelCompleteScreen::ResetElements() {
    GameEvents::DisableHudButtons({HudKeys::kBack, HudKeys::kCoins, HudKeys::kTitle}, false);
    SoundHandler::PlaySound(SoundType::LEVEL_COMPLETED);
    if (chapterUnlockTransition != nullptr) {
        chapterUnlockTransition->gameObject().SetActive(false);
    }
    if (scratchCardUI != nullptr) {
        scratchCardUI->HideUI();
    }
    if (levelTextContainer != nullptr) {
        engine::Tween::Kill(levelTextContainer->gameObject());
        levelTextContainer->SetLocalScale({0.0f, 0.0f});
    }
    if (intelligenceAnim != nullptr) {
        intelligenceAnim->gameObject().SetActive(false);
    }
    if (pointsPanel != nullptr) {
        pointsPanel->ResetPanel();
    }
    if (regularPanelUI != nullptr) {
        regularPanelUI->ResetPanel();
    }
    if (replayPanelUI != nullptr) {
        replayPanelUI->ResetPanel();
    }
    // These flags outlive a showing. A hasContinued left true would make the continue button dead,
    // a replayStarted left true would keep ReplaySequence from starting.
    isIntroAnimFinished = false;
    replayStarted = false;
    hasContinued = false;
    chapterDownloading = false;
    shouldShowRateUs = false;
    shouldShowPNS = false;
    // ChapterEndSteps switches the elements off, so the next showing has to bring them back.
    if (levelCompleteElementsObject != nullptr) {
        levelCompleteElementsObject->SetActive(true);
    }
    if (intelligenceAnimCallback != nullptr) {
        intelligenceAnimCallback->onEventCallback = nullptr;
    }
}

// The values are copied because the sequence reads them many frames later, when the payload passed
// by reference may be gone. Without a level the level numbers are 0, without a pack the chapter
// length is.
void LevelCompleteScreen::ReadPayload(const LevelCompletePayload& payload) {
    const LevelData* level = payload.level.Level();
    currentLevelNum = level != nullptr ? level->GameLevelNumber() : 0;
    activePackIndex = payload.level.ChapterIndex();
    isLevelAlreadyCompleted = payload.isLevelAlreadyCompleted;
    currentScore = payload.currentScore;
    awardedScore = payload.awardedScore;
    rewardedCoinFrom = payload.rewardedCoinFrom;
    rewardedCoinTo = payload.rewardedCoinTo;
    rewardedCoinAmount = payload.rewardedCoinAmount;
    extraWordsCoinsAmountFrom = payload.extraWordsCoinsAmountFrom;
    extraWordsCoinsAmountTo = payload.extraWordsCoinsAmountTo;
    extraWordsCoinsAwarded = payload.extraWordsCoinsAwarded;
    isLastLevel = payload.isLastLevel;
    isChapterCompleted = payload.isChapterCompleted;
    isChallengeLevelTriggered = payload.isChallengeLevelTriggered;
    const PackInfo* active = payload.level.Pack();
    levelInChapter = level != nullptr ? level->PackLevelNumber() : 0;
    chapterLevels = active != nullptr ? static_cast<int>(active->LevelDatas().size()) : 0;
}

void LevelCompleteScreen::SetUpPanels() {
    const GameController* controller = GameController::Instance();
    // The buttons lead to the next level, so the tag is looked up for number currentLevelNum + 1.
    const LevelTagData* tag = controller != nullptr ? controller->GetLevelTagData(currentLevelNum + 1) : nullptr;
    auto onContinue = [this, alive = Token()] {
        if (alive.Alive()) {
            OnPlayNextClicked();
        }
    };
    // Both panels are prepared whichever one will be seen: they get the same continue action and
    // are told whether this is a replay.
    if (regularPanelUI != nullptr) {
        regularPanelUI->SetupContinueButton(tag, onContinue);
        regularPanelUI->Init(isLevelAlreadyCompleted);
    }
    if (replayPanelUI != nullptr) {
        replayPanelUI->SetupContinueButton(tag, currentLevelNum, onContinue);
        replayPanelUI->Init(isLevelAlreadyCompleted);
    }
    if (pointsPanel != nullptr) {
        pointsPanel->EnableExtraWordPanel(extraWordsCoinsAwarded > 0);
        pointsPanel->Init(isChapterCompleted, isLevelAlreadyCompleted, rewardedCoinAmount, rewardedCoinFrom,
                          rewardedCoinTo, extraWordsCoinsAwarded, extraWordsCoinsAmountFrom, extraWordsCoinsAmountTo);
    }
}

// A replay hides the progress parts and ends here at the intro clip, whose animation event carries
// on in OnIntelligenceAnimCallbacks. A first completion sets the bar to its old value and starts
// the long sequence.
void LevelCompleteScreen::ShowProgressAndTitle() {
    const bool replay = isLevelAlreadyCompleted;
    if (chapterProgressCG != nullptr) {
        chapterProgressCG->gameObject().SetActive(!replay);
    }
    if (chapterProgressText != nullptr) {
        chapterProgressText->gameObject().SetActive(!replay);
    }
    if (replay) {
        if (levelText != nullptr) {
            levelText->SetText(GameplayTexts::Localized("txt_level_already_completed_title"));
        }
        if (levelTextContainer != nullptr) {
            // The link to the page's token ties the tween to the page's life; OnComplete uses the
            // page without testing the token itself.
            engine::Tween::Scale(levelTextContainer->gameObject(), 1.0f, kTitleSeconds)
                .SetEase(engine::Ease::OutBack)
                .SetLink(Token())
                .OnComplete([this] { PlayIntelligenceClip("Intro"); });
        }
        return;
    }
    if (levelText != nullptr) {
        levelText->SetText(
            GameplayTexts::Localized(isChapterCompleted ? "txt_chapter_completed_title" : "txt_level_completed_title"));
    }
    // The bar starts where the previous level left it. For level 4 of 10 the text is "3 / 10" and
    // the shares run from 0.3 to 0.4; max keeps a chapter without levels from dividing by zero.
    SetProgressText(levelInChapter - 1);
    const float total = static_cast<float>(std::max(chapterLevels, 1));
    const float from = ChapterProgress(static_cast<float>(levelInChapter - 1) / total);
    const float to = ChapterProgress(static_cast<float>(levelInChapter) / total);
    if (chapterProgressSlider != nullptr) {
        chapterProgressSlider->SetFillAmount(from);
    }
    animationEnumerator = StartRoutine(RegularSequence(from, to));
}

void LevelCompleteScreen::Hide(bool back, bool immediate) {
    Screen::Hide(back, immediate);
    if (regularPanelUI != nullptr) {
        regularPanelUI->StopFX();
    }
    if (replayPanelUI != nullptr) {
        replayPanelUI->StopFX();
    }
    // Going back ends the sequence, so the counter takes the true balance at once. When the page
    // is hidden in another way, the sequence is left running.
    if (back) {
        StopSequence();
        ShowBalance();
    }
}

engine::Routine LevelCompleteScreen::RegularSequence(float from, float to) {
    if (levelTextContainer != nullptr) {
        engine::Tween::Scale(levelTextContainer->gameObject(), 1.0f, kTitleSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetLink(Token());
    }
    co_await engine::WaitForSeconds(kTitleSeconds);
    if (UIStreak* streak = UIStreak::Instance()) {
        streak->ShowStreakPanel();
    }
    co_await engine::WaitForSeconds(0.5f);

    // Cleared right before the clip starts, so an earlier event cannot satisfy the wait. The clip
    // has to raise "ShowComplete" for the sequence to go on.
    isIntroAnimFinished = false;
    PlayIntelligenceClip("IntelligenceLevelCompleteShow");
    co_await engine::WaitUntil([this] { return isIntroAnimFinished; });
    co_await engine::WaitForSeconds(0.6f);

    SetNeedle("Rotate");
    co_await FlyPoints();
    SoundHandler::PlaySound(SoundType::INTELLIGENCE_COLLECTED);
    if (UIStreak* streak = UIStreak::Instance()) {
        streak->HideStreakPanel();
    }
    SetNeedle("Idle");
    PlayIntelligenceClip("IntelligenceLevelCompleteScoreFinished");
    // The order matters: CheckPNSPopup reads shouldShowRateUs, so that at most one of the two
    // prompts is due after a level.
    CheckRatePopup();
    CheckPNSPopup();
    co_await engine::WaitForSeconds(0.5f);

    const GameController* controller = GameController::Instance();
    if (!Preferences::IsAchievementUnlocked(GameAchievements::achievement_path_to_glory) && controller != nullptr &&
        controller->GamePoints() >= AchievementsConditions::MaxExperienceCounter) {
        UnlockAchievement(GameAchievements::achievement_path_to_glory);
    }
    co_await engine::WaitForSeconds(0.5f);

    // A chapter's end has its own steps and shows none of the prompts below, nor the level's
    // coins, which go to the scratch card.
    if (isChapterCompleted) {
        co_await ChapterEndSteps(from, to);
        GameEvents::ChangeHudButtonsInteractions(kBackAndCoins, true);
        animationEnumerator.Reset();
        co_return;
    }
    if (pointsPanel != nullptr) {
        co_await pointsPanel->AnimateCoins();
    }
    co_await ProgressBarAnimation(from, to);

    // With another prompt due the challenge popup waits; OnReEnableBannerAfterPopupClosed opens it
    // when that prompt closes.
    if (isChallengeLevelTriggered && !shouldShowPNS && !shouldShowRateUs) {
        ShowChallengeLevelPopup();
    }
    if (shouldShowRateUs) {
        ShowRateUsPopup();
    }
    co_await engine::EndOfFrame();
    if (shouldShowPNS) {
        ShowPNSPopup();
    }
    if (regularPanelUI != nullptr) {
        regularPanelUI->AnimateIn();
    }
    ShowPromotions(true);
    ShowBackAndCoins();
    // The routine is at its end, so the handle is emptied and a later StopSequence finds nothing
    // to stop.
    animationEnumerator.Reset();
}

// The points of the level fly from the points widget into the page's counter.
engine::Routine LevelCompleteScreen::FlyPoints() {
    // With a score of 120 and 15 points awarded the counter runs from 120 to 135.
    const int end = currentScore + awardedScore;
    UIStreak* streak = UIStreak::Instance();
    if (streak == nullptr || streakIconRect == nullptr) {
        Debugger::LogWarning(std::string(kTag) + "no points widget to fly the points; the counter takes them at once");
        if (gamePointsText != nullptr) {
            gamePointsText->SetText(std::to_string(end));
        }
        co_return;
    }
    // The flight belongs to the streak widget and may go on after the page is gone. The callback
    // therefore holds copies of the text pointer and the token, and not the page.
    const engine::RoutineHandle flight = streak->RemoveStreakAnimation(
        *streakIconRect, currentScore, end, [text = gamePointsText, alive = Token()](int points) {
            if (alive.Alive() && text != nullptr) {
                text->SetText(std::to_string(points));
            }
        });
    co_await flight;
}

// The waits repeat the lengths of the tweens, 0.5 s of fading and 1 s of filling, and must change
// with them. The count is raised last, once the bar has arrived.
engine::Routine LevelCompleteScreen::ProgressBarAnimation(float from, float to) {
    if (chapterProgressCG != nullptr) {
        engine::Tween::Kill(chapterProgressCG->gameObject());
        engine::Tween::Alpha(chapterProgressCG->gameObject(), 1.0f, 0.5f).SetLink(Token());
    }
    co_await engine::WaitForSeconds(0.5f);
    if (chapterProgressSlider != nullptr) {
        chapterProgressSlider->SetFillAmount(from);
        engine::Tween::Fill(*chapterProgressSlider, to, 1.0f).SetLink(Token());
    }
    co_await engine::WaitForSeconds(1.0f);
    SetProgressText(levelInChapter);
}

// Goes through the bonus coins, the bar, the shaken badge, the scratch card, the download of the
// next chapter where needed and the unlock transition, and then continues by itself, with no
// continue button.
engine::Routine LevelCompleteScreen::ChapterEndSteps(float from, float to) {
    if (pointsPanel != nullptr) {
        co_await pointsPanel->AnimateExtraCoins();
    }
    co_await ProgressBarAnimation(from, to);

    SoundHandler::PlaySound(SoundType::REWARDS);
    const PackInfo* active = Chapter(activePackIndex);
    if (!Preferences::IsAchievementUnlocked(GameAchievements::achievement_survival_of_the_fittest) &&
        active != nullptr && active->PackNumber() >= AchievementsConditions::ChaptersMaxCounter) {
        UnlockAchievement(GameAchievements::achievement_survival_of_the_fittest);
    }
    if (scratchCardRect != nullptr) {
        engine::Tween::ShakeRotation(scratchCardRect->gameObject(), 0.5f, 90.0f, 10, 90.0f, true).SetLink(Token());
    }
    co_await engine::WaitForSeconds(0.5f);

    GameEvents::BreakStreak();
    // Clears the page for the scratch card, which is not a child of these elements.
    if (levelCompleteElementsObject != nullptr) {
        levelCompleteElementsObject->SetActive(false);
    }
    BannerService::SetBannerVisibility(false);
    if (scratchCardUI != nullptr) {
        co_await scratchCardUI->StartAnimation(rewardedCoinAmount, rewardedCoinFrom, rewardedCoinTo, isLastLevel);
    }

    std::string comingFrom = "level_complete";
    PackInfo* unlocked = Chapter(unlockedPackIndex);
    // No chapter to unlock and one that can already be loaded both go straight on after a short
    // pause; the other case waits for the download popup.
    if (unlocked == nullptr || unlocked->CanLoadChapter()) {
        co_await engine::WaitForSeconds(0.5f);
    } else {
        // Set before Show, as the popup may answer at once; raising the flag afterwards would then
        // leave the wait below without an end.
        chapterDownloading = true;
        comingFrom = std::string(PopupIDs::assetProgressPopup);
        GameConstants::AssetLoadingFrom = std::string(EventValues::LOADING_FROM_CHAPTER_TRANSITION);
        PopupManager* popups = PopupManager::Instance();
        if (popups == nullptr || !popups->HasPopup(PopupIDs::assetProgressPopup)) {
            Debugger::Log(fmt::format("{}No \"{}\" popup to fetch the art of {}", kTag, PopupIDs::assetProgressPopup,
                                      unlocked->packName));
            // Without the popup nothing can be fetched, so this counts as a cancelled download.
            OnChapterDownloadFinished(true);
            co_return;
        }
        popups->Show(PopupIDs::assetProgressPopup,
                     RecordData(ChapterDownloadData{unlockedPackIndex, unlocked->packName}),
                     [this, alive = Token()](bool cancelled, const UIData&) {
                         if (alive.Alive()) {
                             OnChapterDownloadFinished(cancelled);
                         }
                     });
        // A finished download ends this wait. A cancelled one does not clear the flag:
        // OnChapterDownloadFinished stops the whole sequence instead.
        co_await engine::WaitWhile([this] { return chapterDownloading; });
        GameEvents::DisableHudButtons(kBack, false);
        co_await engine::WaitForSeconds(0.5f);
    }

    // After the last level there is no chapter to unlock, so the transition and its events are
    // skipped.
    if (!isLastLevel) {
        const platform::AnalyticsParameter from("coming_from", comingFrom);
        GameEvents::LogAnalyticsEvent("chapter_transition_start", &from);
        PackInfo* active = Chapter(activePackIndex);
        if (chapterUnlockTransition != nullptr && active != nullptr && unlocked != nullptr) {
            chapterUnlockTransition->gameObject().SetActive(true);
            co_await chapterUnlockTransition->StartUnlocking(*active, *unlocked);
        }
        GameEvents::LogAnalyticsEvent("chapter_transition_complete");
        GameEvents::TextParameters started;
        started.Set("chapter_name", unlocked != nullptr ? unlocked->packName : std::string());
        started.Set("chapter_num", std::to_string(unlocked != nullptr ? unlocked->PackNumber() : 0));
        const GameController* controller = GameController::Instance();
        started.Set("level_num", std::to_string(controller != nullptr ? controller->LastCompletedLevelNumber() : 0));
        started.Set("reward_value", std::to_string(rewardedCoinAmount));
        GameEvents::LogAnalyticsEvent("chapter_started", started);
        if (levelCompleteElementsObject != nullptr) {
            levelCompleteElementsObject->SetActive(false);
        }
        if (chapterUnlockTransition != nullptr) {
            chapterUnlockTransition->gameObject().SetActive(false);
        }
    }
    OnPlayNextClicked();
}

void LevelCompleteScreen::OnChapterDownloadFinished(bool cancelled) {
    if (cancelled) {
        StopSequence();
        ShowBalance();
        // Nothing else is left on the page: the way back must be there.
        GameEvents::DisableHudButtons(kBack, true);
        GameEvents::ChangeHudButtonsInteractions(kBack, true);
        return;
    }
    chapterDownloading = false;
}

void LevelCompleteScreen::OnIntelligenceAnimCallbacks(std::string_view eventName) {
    if (eventName == "ShowComplete") {
        isIntroAnimFinished = true;
    }
    // On a replay the first event of the clip, whatever its name, starts the closing steps;
    // replayStarted keeps later events from starting them again.
    if (isLevelAlreadyCompleted && !replayStarted) {
        replayStarted = true;
        animationEnumerator = StartRoutine(ReplaySequence());
    }
}

engine::Routine LevelCompleteScreen::ReplaySequence() {
    // The buttons come in after the coins; with no bonus coins AnimateExtraCoins returns at once
    // and they follow directly.
    if (pointsPanel != nullptr) {
        co_await pointsPanel->AnimateExtraCoins();
    }
    ShowPromotions(true);
    if (replayPanelUI != nullptr) {
        replayPanelUI->AnimateIn();
    }
    ShowBackAndCoins();
}

void LevelCompleteScreen::OnPlayNextClicked() {
    // Reached from two panels and from ChapterEndSteps; the first call wins, so a double tap does
    // not load two levels.
    if (hasContinued) {
        return;
    }
    hasContinued = true;
    // A coin flight may still be under way when the player continues, so the counter jumps to the
    // true balance.
    ShowBalance();
    if (isLastLevel) {
        ShowPromotions(false);
        if (ScreenManager* screens = ScreenManager::Instance()) {
            screens->Show(ScreenIDs::chapterScreenID);
        }
        return;
    }
    StopSequence();
    // The chapter path logs no click, as the sequence gets here by itself.
    if (isChapterCompleted) {
        GameConstants::StartLevelFrom = std::string(ScreenIDs::chapterTransition);
        LoadNextLevel();
        return;
    }
    GameConstants::StartLevelFrom = std::string(ScreenIDs::levelCompletedScreenID);
    LoadNextLevel();
    const GameController* controller = GameController::Instance();
    GameEvents::TextParameters clicked;
    clicked.Set("level_num", std::to_string(currentLevelNum));
    clicked.Set("game_type", controller != nullptr ? controller->CurrentGameType() : std::string());
    GameEvents::LogAnalyticsEvent("end_screen_continue_clicked", clicked);
}

void LevelCompleteScreen::LoadNextLevel() {
    ShowPromotions(false);
    GameEvents::DisableHudButtons(kBackAndCoins, false);
    if (GameController* controller = GameController::Instance()) {
        controller->OnLevelCompletePlayNextClicked(isChapterCompleted);
    }
}

// Decides whether the rating prompt is due after this level. A confirmed rating, a prompt already
// shown or the limit of showings rules it out; a pending prompt comes before the count test.
void LevelCompleteScreen::CheckRatePopup() {
    shouldShowRateUs = false;
    if (Preferences::HasRateUsConfirmed() || GameConstants::hasRateUsShown ||
        Preferences::RateUsShownCounter() >= RemoteValue::Int("rate_us_session_limit")) {
        return;
    }
    if (Preferences::HasRateUsPending()) {
        shouldShowRateUs = true;
        return;
    }
    if (!EveryNthLevel(RemoteValue::Int("rate_us_gameplay_num")) || Preferences::HasRateUsConfirmed()) {
        return;
    }
    // A chapter's end shows no prompt, so it is put off: the pending mark lets a later check ask
    // regardless of the count, unless the tests at the top rule it out, and ShowRateUsPopup clears
    // it.
    if (isChapterCompleted) {
        Preferences::SetHasRateUsPending(true);
        return;
    }
    shouldShowRateUs = true;
}

// Runs after CheckRatePopup and gives way to it. With both due on the same level the rating shows
// now and this one is marked pending for a later level.
void LevelCompleteScreen::CheckPNSPopup() {
    shouldShowPNS = false;
    if (Preferences::HasPNSPopupShown()) {
        return;
    }
    if (Preferences::HasPNSPending() && !shouldShowRateUs) {
        Preferences::SetHasPNSPending(false);
        // The chapter's end shows no prompt; the one that was waiting is dropped.
        shouldShowPNS = !isChapterCompleted;
        return;
    }
    if (!EveryNthLevel(RemoteValue::Int("notification_gameplay_num"))) {
        return;
    }
    if (isChapterCompleted || shouldShowRateUs) {
        Preferences::SetHasPNSPending(true);
        return;
    }
    shouldShowPNS = true;
}

// The pending mark is spent before the popup opens, so the next level does not ask again on its
// account. The banner stays hidden until the closing handler brings it back.
void LevelCompleteScreen::ShowRateUsPopup() {
    shouldShowRateUs = false;
    Preferences::SetHasRateUsPending(false);
    BannerService::SetBannerVisibility(false);
    GameEvents::DisableHudButtons(kBackAndCoins, false);
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->Show(PopupIDs::rateusPopupID, std::nullopt, [this, alive = Token()](bool, const UIData&) {
            if (alive.Alive()) {
                OnReEnableBannerAfterPopupClosed();
            }
        });
    }
}

// Same course as ShowRateUsPopup, with the same handler on closing, whatever the answer was.
void LevelCompleteScreen::ShowPNSPopup() {
    shouldShowPNS = false;
    Preferences::SetHasPNSPending(false);
    BannerService::SetBannerVisibility(false);
    GameEvents::DisableHudButtons(kBackAndCoins, false);
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->Show(PopupIDs::pnsPopup, std::nullopt, [this, alive = Token()](bool, const UIData&) {
            if (alive.Alive()) {
                OnReEnableBannerAfterPopupClosed();
            }
        });
    }
}

void LevelCompleteScreen::ShowChallengeLevelPopup() {
    PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr) {
        return;
    }
    popups->Show(PopupIDs::challengeTriggerPopup, std::nullopt,
                 [this, alive = Token()](bool cancelled, const UIData&) {
                     if (alive.Alive()) {
                         OnChallengePopupClosed(cancelled);
                     }
                 });
}

// Shared by both prompts, so a challenge popup that had to wait opens after either of them and not
// on top.
void LevelCompleteScreen::OnReEnableBannerAfterPopupClosed() {
    GameEvents::DisableHudButtons({HudKeys::kCoins, HudKeys::kBack}, true);
    BannerService::SetBannerVisibility(true);
    if (isChallengeLevelTriggered) {
        ShowChallengeLevelPopup();
    }
}

void LevelCompleteScreen::OnChallengePopupClosed(bool cancelled) {
    if (!cancelled) {
        ShowBalance();
    }
}

void LevelCompleteScreen::PlayIntelligenceClip(const char* clip) {
    if (intelligenceAnim == nullptr) {
        return;
    }
    // ResetElements switches the dial off, so it has to be active again before a clip can play.
    intelligenceAnim->gameObject().SetActive(true);
    intelligenceAnim->Play(clip);
}

void LevelCompleteScreen::SetNeedle(const char* trigger) {
    if (needleAnim != nullptr) {
        needleAnim->SetTrigger(trigger);
    }
}

void LevelCompleteScreen::SetProgressText(int done) {
    if (chapterProgressText != nullptr) {
        chapterProgressText->SetText(fmt::format("{} / {}", done, chapterLevels));
    }
}

// Two separate states: the first call brings the buttons back, the second lets them be pressed.
// Both are needed after a coin flight, which blocks the coin button.
void LevelCompleteScreen::ShowBackAndCoins() {
    GameEvents::DisableHudButtons(kBackAndCoins, true);
    GameEvents::ChangeHudButtonsInteractions(kBackAndCoins, true);
}

void LevelCompleteScreen::StopSequence() {
    StopRoutine(animationEnumerator);
}

// Gives null without a controller or for an index outside the list, which the callers test for.
// The pointer goes into the controller's own vector and holds until that vector grows or moves.
PackInfo* LevelCompleteScreen::Chapter(int index) const {
    GameController* controller = GameController::Instance();
    if (controller == nullptr || index < 0 || index >= static_cast<int>(controller->PackInfos().size())) {
        return nullptr;
    }
    return &controller->PackInfos()[static_cast<std::size_t>(index)];
}

} // namespace PTQ
