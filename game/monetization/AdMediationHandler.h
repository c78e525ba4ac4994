#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/GameEvents.h"
#include "game/core/MulticastEvent.h"
#include "game/core/Timer.h"
#include "game/monetization/AdsConfig.h"
#include "game/monetization/RewardedVideoLoadState.h"
#include "platform/ads/AdClient.h"

namespace engine {
class Scene;
} // namespace engine

namespace PTQ {

// The game's one ad service. Made with the first scene and kept across every load, it starts the
// ad client once the player has consented, keeps the two cooldowns (after interstitials, and
// after a number of paid rewarded ads) across restarts and pauses, and shows interstitials,
// rewarded ads and asks for the banner while the game scene is loaded.
class AdMediationHandler : public engine::Component {
public:
    static constexpr std::string_view LogTag = "[AdMediation]";

    explicit AdMediationHandler(AdsConfig config = {}) : config(std::move(config)) {}

    static AdMediationHandler* Instance() { return instance; }

    MulticastEvent<> OnAdMediationInitialized;
    MulticastEvent<> OnRewardedTimerFinished;
    MulticastEvent<> OnRewardedAdLoaded;

    bool IsAdMediationInitialized() const { return initialized; }
    bool IsRewardedAdReady() const { return rewardedAd && rewardedAd->IsAdReady(); }
    bool IsInterstitialAdReady() const { return interstitialAd && interstitialAd->IsAdReady(); }
    RewardedVideoLoadState rewardedVideoState = RewardedVideoLoadState::Loading;
    bool isInterstitialTimerRunning = false;
    bool isRewardedTimerRunning = false;
    bool isBannerAdShowing = false;
    std::unique_ptr<Tools::Timer> rewardedAdTimer;
    std::unique_ptr<Tools::Timer> interstitialAdTimer;
    int rewardedCooldownTimer = 0;
    int interstitialCooldownTimer = 0;

    // Start-up and consent.
    void InitializeAds();
    void SetConsentStatus(bool status, bool attApproved);

    // Cooldowns.
    void StartInterstitialTimer(bool forceStart);
    void StartRewardedTimer();
    void StopRewardedTimer();
    void CheckAndResumeTimer();
    // Whether the rewarded cooldown runs; with showToast the cooldown toast says so.
    bool RewardedTimerRunning(bool showToast);

    // Interstitials; the action runs once in every case.
    void TryShowInterstitial(const GameEvents::Callback& onShowFinished, const std::string& placement);
    bool ShowInterstitialAd(const GameEvents::Callback& onFinished, const std::string& placement);

    // Rewarded ads: onGranted when the ad closes paid, onClose when it closes unpaid or fails.
    void TryShowRewardedAd(std::function<void()> onClose, std::function<void()> onGranted, bool shouldIgnoreTimer,
                           const std::string& placementName);
    bool ShowRewardAd(std::function<void()> onClose, std::function<void()> onGranted,
                      const std::string& placementName);
    // A rewarded offer's tap, once counted: the loaded ad, or else the wait for one, which shows
    // the ad when it loads; the wait is opened with [onGranted, onClose, placementName].
    void OfferRewardedAd(std::function<void()> onClose, std::function<void()> onGranted, bool shouldIgnoreTimer,
                         const std::string& placementName);
    void LoadRewardAd();
    void LogRewardedClickEvents(const std::string& btnSourceName, bool isWatchLimited);

    void ShowBannerAd();
    void HideBannerAd();

    // What the service reports of the player's progress: the game-wide number of the level in
    // play and the last completed level. The gameplay controller sets both; 0 without it.
    std::function<int()> levelInPlay;
    std::function<int()> lastCompletedLevel;
    int LastCompletedLevel() const;

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void SetInitialized(bool value);
    void OnSceneLoaded(engine::Scene& scene);
    void AddGameHandlers();
    void RemoveGameHandlers();
    void OnRemoteDataFetched();
    void OnProgressFetched();
    void OnInternetChanged(bool connected);
    bool IsConsentPopupOpen() const;
    void AskForConsent();
    void StartAttribution();
    void OnClientStarted();
    void OnClientStartFailed(const platform::AdError& error);

    void FetchRemoteValues();
    void SetupTimers();
    void UpdateTimerFromRemoteData();
    void StartingInterstitialTimer();
    void OnInterstitialTimerFinished();
    void StartingRewardedTimer(int seconds);
    void RewardedTimerCompleted();
    void ResumeRewardedTimer();
    void ResumeInterstitialTimer();
    std::unique_ptr<Tools::Timer> MakeRewardedTimer(int seconds);
    std::unique_ptr<Tools::Timer> MakeInterstitialTimer(int seconds, bool cancelEndsIt);

    engine::Routine ShowAfterBuffer(platform::AdObject& ad, std::string placement);
    void ListenToInterstitial();
    void ListenToRewarded();
    void ListenToBanner();
    void RunInterstitialClosed();
    static void LetChallengeClockRunOn();
    void RunRewardedCallback(bool granted);
    void OnImpression(const platform::ImpressionData& impression);
    void ReportAdRevenue(const platform::AdInfo& info, std::string_view adType);

    AdsConfig config;
    bool initialized = false;
    // From Init to the client's answer: another InitializeAds then waits for that answer.
    bool clientStarting = false;
    bool clientListenersSet = false;
    bool attributionStarted = false;
    bool isDuplicate = false;
    std::size_t sceneLoadedListener = 0;
    std::unique_ptr<platform::AdObject> interstitialAd;
    std::unique_ptr<platform::AdObject> rewardedAd;
    std::unique_ptr<platform::AdObject> bannerAd;
    GameEvents::Callback callbackInterstitialClosed;
    std::function<void()> callbackRewardGranted;
    std::function<void()> callbackRewardClosed;
    bool hasRewardGranted = false;
    std::string rewardedVideoButtonSourceName;
    std::string interstitialButtonSourceName;
    static inline AdMediationHandler* instance = nullptr;
};

} // namespace PTQ
