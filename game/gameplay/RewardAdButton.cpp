/*
 * Runs a button with two faces, a coin amount and a cooldown count-down, which are shown and
 * hidden by scaling their panels. Start subscribes to the cooldown events; ShowTimer then waits
 * briefly, asks the ad handler whether the cooldown runs, and picks the face, with CountDown
 * refreshing the text each frame. A tap goes through OnClick to the base class, which answers with
 * the granted or failed callback. In challenge mode the clock is paused at the tap and resumed
 * when the reward popup closes or the ad fails.
 */
#include "game/gameplay/RewardAdButton.h"
#include <any>
#include <string>
#include <vector>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/CoinsData.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/monetization/AdMediationHandler.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/remoteconfig/RemoteConfigKeys.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"

namespace PTQ {

namespace {

constexpr const char* kTag = "[RewardAdButton] ";
constexpr float kPanelSeconds = 0.5f;

// Both the label and the payout read this, so they agree as long as the remote value does not
// change between the two reads.
int RewardCoins() {
    const RemoteConfigInitialize* config = RemoteConfigInitialize::Instance();
    return config != nullptr ? config->GetRemoteValue(RemoteConfigKeys::GameplayRewardedAdCoinsKey) : 0;
}

// A true result also means the ad handler exists; ShowTimerShortly relies on that when it uses the
// handler without a null check of its own.
bool CooldownRuns() {
    const AdMediationHandler* ads = AdMediationHandler::Instance();
    return ads != nullptr && ads->isRewardedTimerRunning;
}

void ScalePanel(engine::GameObject* panel, float scale, engine::Ease ease, float delay) {
    if (panel == nullptr) {
        return;
    }
    // Drops a scale still waiting out its delay from an earlier switch, which would otherwise
    // fight the new one and could leave the wrong panel showing.
    engine::Tween::Kill(*panel);
    engine::Tween::Scale(*panel, scale, kPanelSeconds).SetEase(ease).SetDelay(delay);
}

} // namespace

void RewardAdButton::Start() {
    if (btn != nullptr) {
        btn->onClick.AddListener(Token(), [this] { OnClick(); });
    }
    for (engine::GameObject* panel : {freePanel, timerPanel}) {
        if (panel != nullptr) {
            // Both panels stay active and are hidden by scale alone, so neither face shows until
            // EnableDisablePanels scales one up.
            panel->transform().SetLocalScale({0.0f, 0.0f});
            panel->SetActive(true);
        }
    }
    GameEvents::OnStartRewardedTimer.Add(this, &RewardAdButton::ShowTimer);
    if (AdMediationHandler* ads = AdMediationHandler::Instance()) {
        ads->OnAdMediationInitialized.Add(this, &RewardAdButton::OnAdMediationInitialized);
        // A service that is already up raised its start before this button existed.
        if (ads->IsAdMediationInitialized()) {
            OnAdMediationInitialized();
        }
    }
}

// The events hold a plain pointer to this button, so each subscription made in Start or
// OnAdMediationInitialized is taken back here. The handler may already be gone at shutdown, hence
// the check.
void RewardAdButton::OnDestroy() {
    if (AdMediationHandler* ads = AdMediationHandler::Instance()) {
        ads->OnRewardedTimerFinished.Remove(this, &RewardAdButton::OnTimerFinished);
        ads->OnAdMediationInitialized.Remove(this, &RewardAdButton::OnAdMediationInitialized);
    }
    GameEvents::OnStartRewardedTimer.Remove(this, &RewardAdButton::ShowTimer);
}

void RewardAdButton::OnAdMediationInitialized() {
    if (AdMediationHandler* ads = AdMediationHandler::Instance()) {
        // Start may call this directly and the event may call it again; removing first keeps a
        // single subscription, so one finished cooldown switches the panels once.
        ads->OnRewardedTimerFinished.Remove(this, &RewardAdButton::OnTimerFinished);
        ads->OnRewardedTimerFinished.Add(this, &RewardAdButton::OnTimerFinished);
    }
}

void RewardAdButton::OnClick() {
    const GameController* controller = GameController::Instance();
    if (GameConstants::isWordForming ||
        (controller != nullptr && (controller->IsLevelFinished() || controller->PlayerSelectingHint()))) {
        return;
    }
    // The clock is paused only when an ad can be shown. During a cooldown the tap still reaches
    // the base class, but the challenge keeps running.
    if (GameConstants::isChallengeModeActive && !CooldownRuns()) {
        GameConstants::ChallengeRewardedVideoStarted = true;
        engine::Log::Info(std::string("[WatchAdClicked]:ChallengeRewardedVideoStarted:") +
                          (GameConstants::ChallengeRewardedVideoStarted ? "True" : "False"));
        GameEvents::PauseChallengeTimer(true);
    }
    OnWatchVideoClicked();
}

void RewardAdButton::RewardGrantedCallback() {
    BaseRewardedAdButton::RewardGrantedCallback();
    coinsToReward = RewardCoins();
    GameController* controller = GameController::Instance();
    // The balance must be read before GiveCoins, because the popup animates from this value to the
    // one read afterwards. With no controller, a reward of 25 is shown as going from 0 to 25.
    const int before = controller != nullptr ? controller->Coins() : 0;
    if (controller != nullptr) {
        controller->GiveCoins(coinsToReward);
    }
    const int after = controller != nullptr ? controller->Coins() : before + coinsToReward;
    CoinsData tally = Preferences::OtherCoinsData();
    tally.rewardedAd += coinsToReward;
    Preferences::SetOtherCoinsData(tally);
    if (PopupManager* popups = PopupManager::Instance()) {
        // RewardAdGrantedPopup reads these by position and as plain int, so the order and the type
        // must stay the same on both sides.
        popups->Show(PopupIDs::rewardedAdGranted, UIData{std::vector<std::any>{coinsToReward, before, after}},
                     [](bool, const UIData&) {
                         if (GameConstants::isChallengeModeActive) {
                             GameEvents::PauseChallengeTimer(false);
                         }
                     });
    }
}

void RewardAdButton::RewardFailedCallback() {
    BaseRewardedAdButton::RewardFailedCallback();
    // The clock was paused at the tap; an ad that ends unpaid must not leave it stopped.
    if (PopupManager* popups = PopupManager::Instance(); popups != nullptr && GameConstants::isChallengeModeActive) {
        popups->ResumeChallengeTimer();
    }
}

void RewardAdButton::ShowTimer() {
    if (!gameObject().ActiveInHierarchy() || !IsActiveAndEnabled()) {
        return;
    }
    // Several calls in a row leave one pending refresh, the latest.
    StopRoutine(pendingShowTimer);
    pendingShowTimer = StartRoutine(ShowTimerShortly());
}

engine::Routine RewardAdButton::ShowTimerShortly() {
    co_await engine::WaitForSeconds(0.1f);
    // The button may have left the screen during the wait, so its state is checked again.
    if (!gameObject().ActiveInHierarchy()) {
        co_return;
    }
    engine::Log::Info(std::string(kTag) + "RewardedAdLimit:" + std::to_string(Preferences::RewardedWatchCounter()));
    if (txtCoin != nullptr) {
        txtCoin->SetText(std::to_string(RewardCoins()));
    }
    const AdMediationHandler* ads = AdMediationHandler::Instance();
    if (!CooldownRuns()) {
        EnableDisablePanels(false);
        co_return;
    }
    EnableDisablePanels(true);
    if (txtTimer != nullptr && ads->rewardedAdTimer != nullptr) {
        txtTimer->SetText(ads->rewardedAdTimer->GetRemainingTimeString());
    }
    StopRoutine(E_ShowingTimer);
    E_ShowingTimer = StartRoutine(CountDown());
}

// Has no exit of its own and runs until E_ShowingTimer is stopped. The handler is looked up each
// frame because it may disappear in between.
engine::Routine RewardAdButton::CountDown() {
    while (true) {
        const AdMediationHandler* ads = AdMediationHandler::Instance();
        if (txtTimer != nullptr && ads != nullptr && ads->rewardedAdTimer != nullptr) {
            txtTimer->SetText(ads->rewardedAdTimer->GetRemainingTimeString());
        }
        co_await engine::NextFrame();
    }
}

void RewardAdButton::HideTimer() {
    StopRoutine(E_ShowingTimer);
}

void RewardAdButton::OnTimerFinished() {
    EnableDisablePanels(false);
}

// status is true while the cooldown runs. The leaving panel shrinks from 0.5 s to 1.0 s and the
// other grows from 1.0 s to 1.5 s, so the two are not seen changing at the same time.
void RewardAdButton::EnableDisablePanels(bool status) {
    if (rayObject != nullptr) {
        rayObject->SetActive(!status);
    }
    if (status) {
        ScalePanel(freePanel, 0.0f, engine::Ease::InBack, 0.5f);
        ScalePanel(timerPanel, 1.0f, engine::Ease::OutBack, 1.0f);
    } else {
        ScalePanel(freePanel, 1.0f, engine::Ease::InBack, 1.0f);
        ScalePanel(timerPanel, 0.0f, engine::Ease::OutBack, 0.5f);
    }
}

} // namespace PTQ
