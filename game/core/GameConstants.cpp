/*
 * Carries the shared run-time flags' behaviour beyond plain storage: logging challenge mode
 * changes, wording purchase failures, prompting when offline and returning the flags to their
 * starting values. The flags are static and shared across subsystems, so a change made here is
 * seen everywhere at once.
 */
#include "game/core/GameConstants.h"
#include <fmt/format.h>
#include "engine/device/Device.h"
#include "game/core/Debugger.h"
#include "game/core/GameEvents.h"

namespace PTQ {

// Runs on every assignment of a bool, even one that repeats the current value, so each is logged.
GameConstants::ChallengeModeFlag& GameConstants::ChallengeModeFlag::operator=(bool value) {
    on = value;
    Debugger::Log(std::string("[ChallengeMode]:") + (value ? "True" : "False"));
    // An ad left pending by an attempt must not swallow the next attempt's 3-2-1.
    if (!value) {
        ChallengeRewardedVideoStarted = false;
    }
    return *this;
}

std::string GameConstants::supportEmail() {
    return engine::Device::SupportMail();
}

std::string GameConstants::GetRateUsURL() {
    // The "{0}" in rateURL is filled with the package id; fmt::runtime leaves the format to be
    // checked when the call runs.
    return fmt::format(fmt::runtime(rateURL), engine::Device::PackageId());
}

std::string GameConstants::GetFailureReason(platform::PurchaseFailureReason reason) {
    // Calling an empty std::function throws, so without a lookup the key itself is returned.
    const auto text = [](std::string_view key) { return localizedText ? localizedText(key) : std::string(key); };
    switch (reason) {
    case platform::PurchaseFailureReason::PaymentDeclined:
        return text("purchase_failed_reason_payment_declined");
    case platform::PurchaseFailureReason::UserCancelled:
        return text("purchase_failed_reason_cancelled");
    default:
        return platform::Name(reason);
    }
}

bool GameConstants::HasInternet() {
    // Nothing is probed here: the answer is only as fresh as the last write to the flag. Calling
    // this while offline has a visible effect, so code that merely wants the state should read
    // IsInternetConnected.
    if (!IsInternetConnected) {
        GameEvents::ShowNoInternetPopup();
    }
    return IsInternetConnected;
}

// A flag added to the class needs a line here too, or its value carries over into the next run.
// The localizedText lookup is left alone, as it belongs to the handler that sets it.
void GameConstants::Reset() {
    CurrentGameState = GameStates::Game;
    isStartingUp = false;
    shouldSave = false;
    IsInternetConnected = false;
    IsSignedIn = false;
    signingInFrom = StateSignInFrom::Auto;
    isFirebaseInitialized = false;
    IsAppsFlyerSDKInitialized = false;
    isExistingUser = 0;
    isRestoreProgressChoicePending = false;
    isAchievementsShowPending = false;
    isGenericPopupActive = false;
    checkingUpdate = false;
    isDailyRewardFinished = false;
    dailyRewardCheckedAlready = false;
    isWordForming = false;
    isPowerupActive = false;
    isTutorialPaused = false;
    currentTutorialWord.reset();
    tutorialWordFoundCounter = 0;
    // Assigning a whole ChallengeModeFlag uses the implicit assignment, not the one taking a bool,
    // so nothing is logged and ChallengeRewardedVideoStarted is not cleared along with it; it has
    // its own line below.
    isChallengeModeActive = ChallengeModeFlag();
    challengeLevelCoins = 0;
    hasChallengeRetryUsed = false;
    ChallengeRewardedVideoStarted = false;
    isReplayingLevel = false;
    isReplayingFromLevelSelect = false;
    selectedPack.reset();
    IsMidLevelQuit = false;
    StartLevelFrom.clear();
    AssetLoadingFrom.clear();
    chapterCompleteReward = 0;
    GameplayCount = 0;
    hasRateUsShown = false;
    isMysteryGiftCheckFinished = false;
    isAllOffersActive = false;
    IsAccountDeleting = false;
    isAccountDeletionRunning = false;
    interstitialData = InterstitialData();
}

} // namespace PTQ
