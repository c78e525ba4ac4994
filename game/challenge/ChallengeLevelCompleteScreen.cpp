/*
 * Runs the challenge end page from the moment a payload arrives until the player leaves. OnShowing
 * resets the page, copies the payload, decides between won and lost and starts the Sequence
 * routine, which plays the title, the points and the coins one after another and then brings in
 * the continue button. Several steps wait on flags set by callbacks from the animation and the
 * coin panels, so they end only when that signal comes. Taps and video results then pay the
 * multiplier, restart the challenge or go on to the next level. Hide stops a running sequence and
 * closes challenge mode unless a retry was paid.
 */
#include "game/challenge/ChallengeLevelCompleteScreen.h"
#include <memory>
#include <string>
#include <vector>
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/WaitUntil.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/challenge/ChallengeEndscreenRewardButton.h"
#include "game/challenge/ChallengeEndscreenTitleUI.h"
#include "game/challenge/ChallengeRetryRewardButton.h"
#include "game/core/AppSleepHandler.h"
#include "game/core/ChallengeDBData.h"
#include "game/core/ChallengeTriggerData.h"
#include "game/core/Debugger.h"
#include "game/core/EventValues.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/ChallengeCompletePayload.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameplayTexts.h"
#include "game/menus/ButtonWithTag.h"
#include "game/rewards/UIStreak.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/AnimationCallback.h"
#include "game/ui/HudKeys.h"
#include "platform/backend/AnalyticsParameter.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[ChallengeLevelComplete] ";
const GameEvents::Keys kCoins = {HudKeys::kCoins};
const GameEvents::Keys kBack = {HudKeys::kBack};
const GameEvents::Keys kBackAndCoins = {HudKeys::kCoins, HudKeys::kBack};
const GameEvents::Keys kTitle = {HudKeys::kTitle};

void ShowPromotions(bool show) {
    GameEvents::ShowSocialPromotion(show);
    GameEvents::ShowAppPromotion(show);
}

std::string ChallengeId() {
    const GameController* controller = GameController::Instance();
    return controller != nullptr ? controller->GetActiveChallengeID() : std::string();
}

// Kills the running tween first; one still growing the button would overwrite the zero scale on
// its next update. A missing part is skipped, so callers need no test.
void SetScaleZero(engine::Component* part, bool active) {
    if (part == nullptr) {
        return;
    }
    engine::Tween::Kill(part->gameObject());
    part->transform().SetLocalScale({0.0f, 0.0f});
    part->gameObject().SetActive(active);
}

} // namespace

void ChallengeLevelCompleteScreen::Start() {
    Screen::Start();
    if (btnDoubleReward != nullptr) {
        // The button may report after this screen is gone, so the callback asks the token before
        // it touches the screen. The retry callbacks below are guarded in the same way.
        btnDoubleReward->OnRewardGranted = [this, alive = Token()] {
            if (alive.Alive()) {
                OnDoubleRewardGranted();
            }
        };
    }
    if (btnRetry != nullptr) {
        btnRetry->OnRewardGranted = [this, alive = Token()] {
            if (alive.Alive()) {
                OnRetryRewardGranted();
            }
        };
        btnRetry->OnRewardFailed = [this, alive = Token()] {
            if (alive.Alive()) {
                OnRetryRewardFailed();
            }
        };
    }
}

void ChallengeLevelCompleteScreen::OnDestroy() {
    if (btnDoubleReward != nullptr) {
        btnDoubleReward->OnRewardGranted = nullptr;
    }
    if (btnRetry != nullptr) {
        btnRetry->OnRewardGranted = nullptr;
        btnRetry->OnRewardFailed = nullptr;
    }
}

void ChallengeLevelCompleteScreen::OnShowing(const UIData& data) {
    // Cleared on both ways in, because Hide reads it: a value left from an earlier retry would
    // keep challenge mode on when the player leaves.
    isRetryPaid = false;
    if (data && !data->empty()) {
        ShowWithPayload(ReadRecord<ChallengeCompletePayload>(data));
        return;
    }
    ShowWithoutData();
}

// Back from a page opened over this one: the sequence is over.
void ChallengeLevelCompleteScreen::ShowWithoutData() {
    // Brings back only the HUD and the promotions; the title, counters and page buttons are not
    // touched. True in DisableHudButtons goes with shown buttons, as at the end of Sequence.
    GameEvents::DisableHudButtons(kBackAndCoins, true);
    GameEvents::ChangeHudButtonsInteractions(kBackAndCoins, true);
    GameEvents::DisableHudButtons(kTitle, false);
    ShowPromotions(true);
}

void ChallengeLevelCompleteScreen::ShowWithPayload(const ChallengeCompletePayload& payload) {
    // The order matters from here on. The old sequence stops before its parts are reset, or it
    // could move them again; the reset comes before ReadPayload, as it sets collectedCoins to 0;
    // and levelFailed is worked out after that, before the sounds, the confetti and the log use
    // it.
    StopSequence();
    ResetElements();
    GameConstants::isPowerupActive = false;
    ReadPayload(payload);
    SetExperienceText(currentExpScore);
    // Zero coins alone make an attempt lost; the words left do not count. An attempt with 4 coins
    // and 2 words left is not lost, one with 0 coins is.
    levelFailed = collectedCoins == 0;

    GameEvents::ShowChallengeCoinsUI(false);
    PlayEndSounds();
    if (confettiParent != nullptr) {
        confettiParent->SetActive(!levelFailed);
    }
    if (intelligenceAnimCallback != nullptr) {
        intelligenceAnimCallback->onEventCallback = [this, alive = Token()](std::string_view eventName) {
            if (alive.Alive()) {
                OnIntelligenceAnimCallbacks(eventName);
            }
        };
    }
    SetUpContinueButton();
    LogShown();
    sequence = StartRoutine(Sequence());
}

// Hides and clears the parts so that nothing of an earlier attempt shows. isRetryPaid is left out,
// as OnShowing handles it, and the payload fields other than collectedCoins are overwritten by
// ReadPayload anyway.
void ChallengeLevelCompleteScreen::ResetElements() {
    isRetrySelected = false;
    isMultiplierOffered = false;
    hasContinued = false;
    levelFailed = false;
    collectedCoins = 0;
    isIntroAnimFinished = false;
    if (titleUI != nullptr) {
        titleUI->ResetTitle();
    }
    if (coinsCG != nullptr) {
        engine::Tween::Kill(coinsCG->gameObject());
        coinsCG->SetAlpha(0.0f);
    }
    if (intelligenceAnim != nullptr) {
        intelligenceAnim->gameObject().SetActive(false);
    }
    SetCoinsText(0);
    SetScaleZero(btnContinue, false);
    SetScaleZero(btnDoubleReward, false);
    SetScaleZero(btnRetry, false);
    if (intelligenceAnimCallback != nullptr) {
        intelligenceAnimCallback->onEventCallback = nullptr;
    }
}

// Both currentCoins and currentExpScore are the amounts before this attempt: the later steps add
// collectedCoins and wonExpScore to them. With 100 and 5 coins the balance counts from 100 to 105.
void ChallengeLevelCompleteScreen::ReadPayload(const ChallengeCompletePayload& payload) {
    currentCoins = payload.currentCoins;
    collectedCoins = payload.collectedCoins;
    currentExpScore = payload.currentExpScore;
    wonExpScore = payload.wonExpScore;
    remainingWords = payload.remainingWords;
}

// The page that follows owns the music: a lost clip that ends after the player has left starts
// nothing. With sound effects off the lost clip never plays, so the music starts at once.
void ChallengeLevelCompleteScreen::PlayEndSounds() {
    SoundHandler::StopMusic();
    if (!levelFailed) {
        SoundHandler::PlaySound(SoundType::LEVEL_COMPLETED);
        SoundHandler::PlayMusic(SoundType::BG_MUSIC, true);
        return;
    }
    if (!Preferences::IsSoundOn()) {
        SoundHandler::PlayMusic(SoundType::BG_MUSIC, true);
        return;
    }
    SoundHandler::PlaySound(SoundType::CHALLENGE_LOST, Token(), [this] {
        // The token covers a destroyed screen; this test covers one that still exists but is no
        // longer shown.
        if (screenActive) {
            SoundHandler::PlayMusic(SoundType::BG_MUSIC, true);
        }
    });
}

void ChallengeLevelCompleteScreen::SetUpContinueButton() {
    if (btnContinue == nullptr) {
        return;
    }
    const GameController* controller = GameController::Instance();
    // Asks for the level after the last completed one, so 12 completed gives the tag of 13.
    // Without a controller the button is still set up, with no tag data.
    btnContinue->Setup(controller != nullptr ? controller->GetLevelTagData(controller->LastCompletedLevelNumber() + 1)
                                             : nullptr);
}

void ChallengeLevelCompleteScreen::LogShown() {
    GameEvents::TextParameters shown;
    shown.Set("internet_status", std::string(EventValues::GetOnlineStatus()));
    shown.Set("challenge_id", ChallengeId());
    shown.Set("game_type", std::string(EventValues::CHALLENGE));
    // The order of the tests counts: no coins is FAILED even with no words left. With coins, 0
    // words left gives COMPLETED and 2 give PARTIAL_COMPLETED.
    const std::string_view status = levelFailed          ? EventValues::FAILED
                                    : remainingWords <= 0 ? EventValues::COMPLETED
                                                          : EventValues::PARTIAL_COMPLETED;
    shown.Set("challenge_status", std::string(status));
    GameEvents::LogAnalyticsEvent("end_screen_shown", shown);
}

engine::Routine ChallengeLevelCompleteScreen::Sequence() {
    co_await engine::WaitForSeconds(1.0f);
    if (titleUI != nullptr) {
        titleUI->ShowTitle(levelFailed, remainingWords);
    }
    co_await engine::WaitForSeconds(0.5f);
    if (levelFailed) {
        co_await LostSteps();
    } else {
        co_await WonSteps();
    }
    // Comes only after the won or lost steps have finished, so the continue button cannot cut them
    // short.
    AnimateButtonIn(btnContinue);
    // Shown and usable: a lost attempt flies no coins, whose landing would make them usable.
    GameEvents::DisableHudButtons(kBackAndCoins, true);
    GameEvents::ChangeHudButtonsInteractions(kBackAndCoins, true);
    ShowPromotions(true);
    co_await engine::WaitForSeconds(1.0f);
}

engine::Routine ChallengeLevelCompleteScreen::LostSteps() {
    PlayIntelligenceClip("Intro");
    SetExperienceText(currentExpScore);
    co_await engine::WaitUntil([this] { return isIntroAnimFinished; });
    co_await engine::WaitForSeconds(0.5f);
    // One retry at most: OnRetryRewardGranted sets the flag before the challenge starts again, and
    // nothing on this page clears it.
    if (!GameConstants::hasChallengeRetryUsed) {
        AnimateButtonIn(btnRetry);
    }
    FadeCoinsIn();
    ShowCoinsPanel(false);
}

engine::Routine ChallengeLevelCompleteScreen::WonSteps() {
    UIStreak* streak = UIStreak::Instance();
    if (streak != nullptr) {
        streak->ShowStreakPanel();
    }
    if (txtCoinsLabel != nullptr) {
        txtCoinsLabel->SetText(GameplayTexts::Localized("txt_challenge_complete_coin_collected_label"));
    }
    co_await engine::WaitForSeconds(0.5f);
    co_await CountPoints();

    FadeCoinsIn();
    ShowCoinsPanel(true);
    co_await TransferCoins();
    co_await engine::WaitForSeconds(1.0f);
    GameEvents::ShowChallengeCoinsUI(false);
    co_await engine::WaitForSeconds(0.5f);

    // Shows what the challenge has already paid: with 100 in the balance and 5 collected, 5 coins
    // fly and the count goes from 100 to 105.
    co_await CoinFlight(collectedCoins, currentCoins, currentCoins + collectedCoins);
    co_await engine::WaitForSeconds(1.0f);
    const GameController* controller = GameController::Instance();
    // A multiplier below 2 would pay nothing more.
    if (controller != nullptr && controller->GetChallengeTriggerData().multiplierButton &&
        controller->GetChallengeTriggerData().rewardMultiplier >= 2 && btnDoubleReward != nullptr) {
        btnDoubleReward->SetupMultiplier(controller->GetChallengeTriggerData().rewardMultiplier);
        // Opens the offer for one payment; OnDoubleRewardGranted closes it and ignores a reward
        // that comes without it.
        isMultiplierOffered = true;
        AnimateButtonIn(btnDoubleReward);
    }
}

// The points the attempt paid go from the points widget into the page's counter; the coins
// panel of the game page comes back for the transfer.
engine::Routine ChallengeLevelCompleteScreen::CountPoints() {
    UIStreak* streak = UIStreak::Instance();
    // With no points won there is nothing to fly: the score stands as ShowWithPayload wrote it,
    // and the dial just comes in without a wait for its event.
    if (wonExpScore <= 0) {
        PlayIntelligenceClip("Intro");
        if (streak != nullptr) {
            streak->HideStreakPanel();
        }
        GameEvents::ShowChallengeCoinsUI(true);
        co_await engine::WaitForSeconds(1.0f);
        co_return;
    }
    // Cleared before the clip starts; cleared after it, the flag could lose the clip's event and
    // the wait below would not end.
    isIntroAnimFinished = false;
    PlayIntelligenceClip("IntelligenceLevelCompleteShow");
    co_await engine::WaitUntil([this] { return isIntroAnimFinished; });
    SetNeedle("Rotate");
    co_await engine::WaitForSeconds(1.0f);
    co_await FlyPoints();

    SoundHandler::PlaySound(SoundType::INTELLIGENCE_COLLECTED);
    SetNeedle("Idle");
    PlayIntelligenceClip("IntelligenceLevelCompleteScoreFinished");
    if (streak != nullptr) {
        streak->HideStreakPanel();
    }
    GameEvents::ShowChallengeCoinsUI(true);
    co_await engine::WaitForSeconds(1.0f);
}

engine::Routine ChallengeLevelCompleteScreen::FlyPoints() {
    // With 40 points before and 15 won the counter runs from 40 to 55. If the widget or the star
    // is missing, it goes straight to 55, so the number is right without the flight.
    const int end = currentExpScore + wonExpScore;
    UIStreak* streak = UIStreak::Instance();
    if (streak == nullptr || streakIconRect == nullptr) {
        Debugger::LogWarning(std::string(kTag) + "no points widget to fly the points; the counter takes them at once");
        SetExperienceText(end);
        co_return;
    }
    const engine::RoutineHandle flight = streak->RemoveStreakAnimation(
        *streakIconRect, currentExpScore, end, [this, alive = Token()](int points) {
            if (alive.Alive()) {
                SetExperienceText(points);
            }
        });
    co_await flight;
}

// One coin flies from the game page's panel into the page's counter, which then shows them all.
engine::Routine ChallengeLevelCompleteScreen::TransferCoins() {
    // With no listener nobody would call back and the wait below would not end, so the coins are
    // entered directly.
    if (GameEvents::OnTransferChallengeCoins.Empty()) {
        Debugger::LogWarning(std::string(kTag) + "no challenge coins panel to hand the coins over; the counter takes them at once");
        SetCoinsText(collectedCoins);
        co_return;
    }
    // Shared: the panel may call back after this routine has gone. The wait takes it by reference.
    const auto transferred = std::make_shared<bool>(false);
    GameEvents::TransferChallengeCoins(coinRect, [this, transferred, alive = Token()] {
        if (alive.Alive()) {
            SetCoinsText(collectedCoins);
        }
        *transferred = true;
    });
    co_await engine::WaitUntil([&transferred] { return *transferred; });
}

engine::Routine ChallengeLevelCompleteScreen::CoinFlight(int count, int from, int to) {
    GameEvents::DisableHudButtons(kCoins, true);
    GameEvents::ChangeHudButtonsInteractions(kCoins, false);
    CoinController* coins = CoinController::Instance();
    // The test for a positive count also protects the cast below, as a negative number would turn
    // into a huge size. If nothing can fly, the balance is not counted up here, but the HUD
    // buttons become usable all the same.
    if (count > 0 && coins != nullptr && coinRect != nullptr) {
        const auto landed = std::make_shared<bool>(false);
        coins->AnimateCoins(from, to, std::vector<engine::RectTransform*>(static_cast<std::size_t>(count), coinRect),
                            [landed] { *landed = true; });
        co_await engine::WaitUntil([&landed] { return *landed; });
    }
    GameEvents::ChangeHudButtonsInteractions(kBackAndCoins, true);
}

// Either name ends the wait, in LostSteps as well as in CountPoints; other events are ignored.
void ChallengeLevelCompleteScreen::OnIntelligenceAnimCallbacks(std::string_view eventName) {
    if (eventName == "ShowComplete" || eventName == "finished") {
        isIntroAnimFinished = true;
    }
}

void ChallengeLevelCompleteScreen::OnDoubleRewardClicked() {
    if (btnDoubleReward != nullptr) {
        btnDoubleReward->OnWatchVideoClicked();
    }
}

void ChallengeLevelCompleteScreen::OnDoubleRewardGranted() {
    if (!isMultiplierOffered) {
        return;
    }
    // Closed before anything is paid, so a second report of the same reward pays nothing.
    isMultiplierOffered = false;
    GameController* controller = GameController::Instance();
    if (controller == nullptr) {
        Debugger::LogError(std::string(kTag) + "no gameplay controller to pay the multiplied coins");
        return;
    }
    const int multiplier = controller->GetChallengeTriggerData().rewardMultiplier;
    if (txtCoinsLabel != nullptr) {
        txtCoinsLabel->SetText(GameplayTexts::Localized(multiplier == 2 ? "txt_reward_double" : "txt_reward_tripple"));
    }
    SetScaleZero(btnDoubleReward, false);

    SetCoinsText(multiplier * collectedCoins);
    // The challenge paid the first share; the ad pays the rest.
    const int extra = (multiplier - 1) * collectedCoins;
    // With 5 coins and a multiplier of 3 the counter shows 15 but only (3 - 1) * 5 = 10 are paid
    // now, since the first 5 are in the balance already.
    controller->GiveCoins(extra);
    ChallengeDBData statistics = Preferences::GetChallengeDBData();
    statistics.multiplierCoins += extra;
    Preferences::SetChallengeDBData(statistics);

    GameEvents::TextParameters selected;
    selected.Set("challenge_id", ChallengeId());
    selected.Set("game_type", std::string(EventValues::CHALLENGE));
    GameEvents::LogAnalyticsEvent(multiplier == 2 ? "reward_2x_selected" : "reward_3x_selected", selected);

    StopRoutine(multipliedFlight);
    multipliedFlight = StartRoutine(MultipliedFlight(multiplier));
}

engine::Routine ChallengeLevelCompleteScreen::MultipliedFlight(int multiplier) {
    // Goes on where the first flight ended: with 100 before, 5 collected and a multiplier of 3,
    // the balance counts from 105 to 115.
    co_await CoinFlight(multiplier * collectedCoins, currentCoins + collectedCoins,
                        currentCoins + multiplier * collectedCoins);
    GameEvents::DisableHudButtons(kBack, true);
}

void ChallengeLevelCompleteScreen::OnRetryClicked() {
    // Set before the video is asked for, because OnRetryRewardGranted ignores a reward without it.
    isRetrySelected = true;
    if (btnRetry != nullptr) {
        btnRetry->OnWatchVideoClicked();
    }
}

void ChallengeLevelCompleteScreen::OnRetryRewardGranted() {
    if (!isRetrySelected) {
        return;
    }
    // Has to be true before the challenge starts again: that may hide this page, and Hide would
    // then end challenge mode under the new attempt.
    isRetryPaid = true;
    ShowPromotions(false);
    const platform::AnalyticsParameter id("challenge_id", ChallengeId());
    GameEvents::LogAnalyticsEvent("challenge_retry_clicked", &id);
    GameConstants::hasChallengeRetryUsed = true;
    if (GameController* controller = GameController::Instance()) {
        controller->StartChallengeLevel(controller->IsPowerplayModeSelected());
    }
}

void ChallengeLevelCompleteScreen::OnRetryRewardFailed() {
    isRetrySelected = false;
}

void ChallengeLevelCompleteScreen::OnContinueClicked() {
    if (hasContinued) {
        return;
    }
    GameController* controller = GameController::Instance();
    if (controller == nullptr || !controller->LastPlayedLevel()) {
        Debugger::LogError(std::string(kTag) + "no regular level to go on from");
        return;
    }
    // Set only once a controller and a level to go on from are found, so a tap that failed above
    // can be repeated; from here on more taps do nothing.
    hasContinued = true;
    // Read before PlayNextLevel, so the event names this challenge even if starting a level
    // changes the active one.
    const std::string id = ChallengeId();
    GameConstants::isChallengeModeActive = false;
    ShowPromotions(false);
    GameEvents::DisableHudButtons(kBackAndCoins, false);
    controller->PlayNextLevel(*controller->LastPlayedLevel(), false);
    GameEvents::TextParameters clicked;
    clicked.Set("challenge_id", id);
    clicked.Set("game_type", std::string(EventValues::CHALLENGE));
    GameEvents::LogAnalyticsEvent("end_screen_continue_clicked", clicked);
}

void ChallengeLevelCompleteScreen::Hide(bool back, bool immediate) {
    // Taken before the base class hides the page, as that may change screenActive. A page that was
    // not shown returns early, so hiding it cannot end a challenge that is still being played.
    const bool wasShown = screenActive;
    Screen::Hide(back, immediate);
    if (!wasShown) {
        return;
    }
    if (confettiParent != nullptr) {
        confettiParent->SetActive(false);
    }
    if (btnContinue != nullptr) {
        btnContinue->StopFX();
    }
    if (IsAnimating()) {
        // Left halfway: the counter shows what the controller has paid.
        StopSequence();
        const GameController* controller = GameController::Instance();
        if (CoinController* coins = CoinController::Instance(); coins != nullptr && controller != nullptr) {
            coins->SetCoinsText(controller->Coins());
        }
    }
    // After a paid retry the challenge is on again, so its mode stays active and the sleep setting
    // is left alone.
    if (!isRetryPaid) {
        GameConstants::isChallengeModeActive = false;
        AppSleepHandler::ShouldSleep();
    }
}

void ChallengeLevelCompleteScreen::PlayIntelligenceClip(const char* clip) {
    if (intelligenceAnim == nullptr) {
        return;
    }
    // ResetElements leaves the panel inactive, so it is activated before the clip is played.
    intelligenceAnim->gameObject().SetActive(true);
    intelligenceAnim->Play(clip);
}

void ChallengeLevelCompleteScreen::SetNeedle(const char* trigger) {
    if (needleAnim != nullptr) {
        needleAnim->SetTrigger(trigger);
    }
}

void ChallengeLevelCompleteScreen::FadeCoinsIn() {
    if (coinsCG != nullptr) {
        engine::Tween::Kill(coinsCG->gameObject());
        engine::Tween::Alpha(coinsCG->gameObject(), 1.0f, kCoinsFadeSeconds).SetLink(Token());
    }
}

void ChallengeLevelCompleteScreen::ShowCoinsPanel(bool coins) {
    if (coinsPanel != nullptr) {
        coinsPanel->SetActive(coins);
    }
    if (noWordsFormedPanel != nullptr) {
        noWordsFormedPanel->SetActive(!coins);
    }
}

void ChallengeLevelCompleteScreen::SetCoinsText(int coins) {
    if (txtCoins != nullptr) {
        txtCoins->SetText(std::to_string(coins));
    }
}

void ChallengeLevelCompleteScreen::SetExperienceText(int points) {
    if (txtExperience != nullptr) {
        txtExperience->SetText(std::to_string(points));
    }
}

void ChallengeLevelCompleteScreen::AnimateButtonIn(engine::Component* button) {
    if (button == nullptr) {
        return;
    }
    button->gameObject().SetActive(true);
    engine::Tween::Kill(button->gameObject());
    // Grows from the current scale, which SetScaleZero left at 0. OutBack passes 1 a little before
    // it settles there, and the link ties the tween to the screen's life.
    engine::Tween::Scale(button->gameObject(), 1.0f, kButtonGrowSeconds).SetEase(engine::Ease::OutBack).SetLink(Token());
}

void ChallengeLevelCompleteScreen::StopSequence() {
    StopRoutine(sequence);
}

} // namespace PTQ
