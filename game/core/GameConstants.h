#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include "game/core/GameStates.h"
#include "game/core/InterstitialData.h"
#include "game/core/WordData.h"
#include "game/online/StateSignInFrom.h"
#include "platform/store/StoreClient.h"

namespace PTQ {

// Run-time flags and fixed values shared by every subsystem. Nothing here is saved: the flags
// start cleared with each run of the app and live until it ends. Main thread only.
class GameConstants {
public:
    // A flag whose every change is logged, so the challenge mode's on and off show in traces.
    class ChallengeModeFlag {
    public:
        constexpr ChallengeModeFlag() : on(false) {}
        ChallengeModeFlag& operator=(bool value);
        operator bool() const { return on; }

    private:
        bool on;
    };

    static inline GameStates CurrentGameState = GameStates::Game;
    static inline bool isStartingUp = false;
    static inline bool shouldSave = false;
    static inline bool IsInternetConnected = false;
    static inline bool IsSignedIn = false;
    static inline StateSignInFrom signingInFrom = StateSignInFrom::Auto;
    static inline bool isFirebaseInitialized = false;
    static inline bool IsAppsFlyerSDKInitialized = false;
    // 1: a signed-in account without a cloud record; 2: one with a record; else a fresh install.
    static inline int isExistingUser = 0;
    static inline bool isRestoreProgressChoicePending = false;
    static inline bool isAchievementsShowPending = false;
    static inline bool isGenericPopupActive = false;
    static inline bool checkingUpdate = false;
    static inline bool isDailyRewardFinished = false;
    static inline bool dailyRewardCheckedAlready = false;
    static inline bool isWordForming = false;
    static inline bool isPowerupActive = false;
    static inline bool isTutorialPaused = false;
    static inline std::optional<WordData> currentTutorialWord;
    static inline int tutorialWordFoundCounter = 0;
    static inline ChallengeModeFlag isChallengeModeActive;
    static inline int challengeLevelCoins = 0;
    static inline bool hasChallengeRetryUsed = false;
    static inline bool ChallengeRewardedVideoStarted = false;
    static inline bool isReplayingLevel = false;
    static inline bool isReplayingFromLevelSelect = false;
    // The index of a chapter of the gameplay controller's catalogue, or none; read it against
    // the catalogue, whose rebuild resets it.
    static inline std::optional<int> selectedPack;
    static inline bool IsMidLevelQuit = false;
    static inline std::string StartLevelFrom;
    static inline std::string AssetLoadingFrom;
    static inline int chapterCompleteReward = 0;
    static inline int GameplayCount = 0;
    static inline bool hasRateUsShown = false;
    static inline bool isMysteryGiftCheckFinished = false;
    static inline bool isAllOffersActive = false;
    static inline bool IsAccountDeleting = false;
    // Set while an account deletion runs, from the confirm to its end; the cloud record takes no
    // upload meanwhile, so a save cannot bring back what is being removed.
    static inline bool isAccountDeletionRunning = false;
    static inline InterstitialData interstitialData;

    static constexpr int checkInternetInteval = 5;
    static constexpr int toastStayDelay = 2;
    static constexpr int challengeToastStayDelay = 1;
    static constexpr int firebaseAuthTimeout = 5000;
    static constexpr int firebaseDBTimeout = 10000;
    static constexpr int HintShuffleUnlockLevel = 1;
    static constexpr std::string_view rateURL = "market://details?id={0}";
    static constexpr std::string_view NotificationChannelId = "ptq_glyphstead_game";

    // The support mail recipient and the store page of this app, from the app configuration;
    // the rate-us and update prompts open the same page.
    static std::string supportEmail();
    static std::string GetRateUsURL();
    static std::string updateURL() { return GetRateUsURL(); }

    // The player's text for a failed purchase: a cancel or a declined payment in the player's
    // language, every other reason by its own name.
    static std::string GetFailureReason(platform::PurchaseFailureReason reason);
    // How texts are looked up from below the localization layer; the localization handler sets
    // it while it runs. Unset, a key reads as itself.
    static inline std::function<std::string(std::string_view key)> localizedText;

    // The connectivity flag; when offline it first opens the "no_internet" popup for the caller.
    static bool HasInternet();

    // Every flag back to its value at the start of a run, for a process that runs the game more
    // than once (the end-to-end tests).
    static void Reset();
};

} // namespace PTQ
