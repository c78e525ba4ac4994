/*
 * Runs the game's ads from consent to reward. InitializeAds asks for consent or starts the ad
 * client, and the client's answer creates the ad objects, attaches their listeners, and only then
 * marks the handler initialized. Show requests pass the cooldown and readiness checks, play a
 * short buffer message and show the ad; the listeners later run the caller's stored callback.
 * Cooldowns are kept twice, as a live timer and as a start time in the preferences, so they can be
 * worked out again after a pause or restart. Game event handlers are attached anew on each load of
 * the game scene.
 */
#include "game/monetization/AdMediationHandler.h"
#include <algorithm>
#include <any>
#include <chrono>
#include <limits>
#include <vector>
#include <fmt/format.h>
#include "engine/core/CalendarClock.h"
#include "engine/core/DateText.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeepFirstCopy.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/EventValues.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/localization/LocalizationHandler.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/remoteconfig/RemoteConfigKeys.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/BannerService.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenManager.h"
#include "platform/attribution/AttributionClient.h"
#include "platform/backend/AnalyticsParameter.h"

namespace PTQ {

namespace {

constexpr std::string_view kGameScene = "Game";
constexpr std::string_view kAdBufferMessage = "msg_ad_buffer";
constexpr float kBufferShownSeconds = 1.2f;
constexpr float kBufferHiddenSeconds = 0.1f;
// What a start time that does not read counts as: so long ago that any cooldown is over.
constexpr std::string_view kEarliestDate = "0001-01-01 00:00:00";

std::string Tagged(std::string_view line) { return std::string(AdMediationHandler::LogTag) + std::string(line); }

const char* Flag(bool value) { return value ? "True" : "False"; }

// Callers may pass no callback, and calling an empty std::function throws, so it is tested first.
void Run(const std::function<void()>& action) {
    if (action) {
        action();
    }
}

// The fallback is used only when there is no remote config object; otherwise the config's answer
// is taken as it is.
int RemoteValue(std::string_view key, int fallback) {
    const RemoteConfigInitialize* remote = RemoteConfigInitialize::Instance();
    return remote != nullptr ? remote->GetRemoteValue(key) : fallback;
}

std::string Trimmed(std::string text) {
    // Quotes become spaces and are then trimmed with the rest, so a date stored inside quotation
    // marks comes out bare. Text of nothing but quotes and blanks gives an empty string.
    std::replace(text.begin(), text.end(), '"', ' ');
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Whole seconds from start to now, truncated toward zero.
long long SecondsSince(engine::CalendarClock::TimePoint start) {
    // Negative if the device clock now stands before start; each caller decides what that means.
    return std::chrono::duration_cast<std::chrono::seconds>(engine::CalendarClock::Now() - start).count();
}

// The cooldown starts are stored in this format and read back with DateText::Parse.
std::string NowText() { return engine::DateText::Format(engine::CalendarClock::Now()); }

// The fields shared by the ad events; callers add their own to the returned set.
GameEvents::TextParameters AdParameters(const platform::AdInfo& info) {
    GameEvents::TextParameters parameters;
    parameters.Set("ad_unit", info.adUnitId);
    parameters.Set("ad_network", info.network);
    parameters.Set("ad_instance_id", info.instanceId);
    return parameters;
}

void LogAdEvent(const std::string& name, const platform::AdInfo& info) {
    GameEvents::LogAnalyticsEvent(name, AdParameters(info));
}

void LogShowFailed(const platform::AdError& error, const platform::AdInfo& info) {
    GameEvents::TextParameters parameters = AdParameters(info);
    parameters.Set("ad_error_code", std::to_string(error.code));
    GameEvents::LogAnalyticsEvent("show_failed_ad_info", parameters);
}

void LogLoadFailed(const platform::AdError& error) {
    const platform::AnalyticsParameter code("ad_error_code", std::to_string(error.code));
    GameEvents::LogAnalyticsEvent("load_failed_ad_info", &code);
}

std::string ErrorText(const platform::AdError& error) { return fmt::format("{} {}", error.code, error.message); }

} // namespace

// --- Life ---

void AdMediationHandler::Awake() {
    // A later copy stops here, before it registers any listener or banner service. Start,
    // OnDestroy and OnApplicationPause each check for such a copy too, so it does no work during
    // its life.
    isDuplicate = !engine::KeepFirstCopy(instance, *this);
    if (isDuplicate) {
        return;
    }
    sceneLoadedListener =
        engine::SceneManager::AddSceneLoadedListener(Token(), [this](engine::Scene& scene) { OnSceneLoaded(scene); });
    // The banner service gets two hooks: one asks whether ads are ready, the other shows or hides
    // the banner.
    BannerService::Install(Token(), {[this] { return initialized; },
                                     [this](bool shown) { shown ? ShowBannerAd() : HideBannerAd(); }});
}

void AdMediationHandler::Start() {
    // Ads start here only for a player who answered the consent question earlier. Others are not
    // asked at this point; the question comes with the first call to InitializeAds.
    if (!isDuplicate && !initialized && Preferences::HasAdConsentGiven()) {
        InitializeAds();
    }
}

void AdMediationHandler::OnDestroy() {
    // A duplicate must not clear the pointer or remove the handlers that belong to the surviving
    // copy.
    if (instance != this) {
        return;
    }
    instance = nullptr;
    engine::SceneManager::RemoveSceneLoadedListener(sceneLoadedListener);
    RemoveGameHandlers();
}

void AdMediationHandler::OnApplicationPause(bool paused) {
    if (isDuplicate) {
        return;
    }
    engine::Log::Info(Tagged(" OnApplicationPause:") + Flag(paused));
    if (platform::AdClient* client = platform::AdClient::Current()) {
        client->SetPauseState(paused);
    }
    // On return the cooldowns are worked out again from their stored start times, so the time
    // spent in the background counts towards them.
    if (!paused) {
        CheckAndResumeTimer();
    }
}

void AdMediationHandler::SetInitialized(bool value) {
    initialized = value;
    engine::Log::Info(std::string("IsAdMediationInitialized SET::") + Flag(value));
}

// The hub drops every handler when the game scene ends, so they are added on each of its loads.
void AdMediationHandler::OnSceneLoaded(engine::Scene& scene) {
    // Removed before adding, so a second load of the game scene cannot leave a handler registered
    // twice. Any other scene ends up with none.
    RemoveGameHandlers();
    if (scene.Name() == kGameScene) {
        AddGameHandlers();
    }
}

// These seven pairs must match those in RemoveGameHandlers; an event added here and not removed
// there would still call in after the scene changes.
void AdMediationHandler::AddGameHandlers() {
    GameEvents::OnShowInterstitial.Add(this, &AdMediationHandler::TryShowInterstitial);
    GameEvents::OnStartInterstitialTimer.Add(this, &AdMediationHandler::StartInterstitialTimer);
    GameEvents::OnStartRewardedTimer.Add(this, &AdMediationHandler::StartRewardedTimer);
    GameEvents::OnRemoteDataFetched.Add(this, &AdMediationHandler::OnRemoteDataFetched);
    GameEvents::OnRemoveAds.Add(this, &AdMediationHandler::HideBannerAd);
    GameEvents::OnProgressFetched.Add(this, &AdMediationHandler::OnProgressFetched);
    GameEvents::OnInternetStatusChanged.Add(this, &AdMediationHandler::OnInternetChanged);
}

void AdMediationHandler::RemoveGameHandlers() {
    GameEvents::OnShowInterstitial.Remove(this, &AdMediationHandler::TryShowInterstitial);
    GameEvents::OnStartInterstitialTimer.Remove(this, &AdMediationHandler::StartInterstitialTimer);
    GameEvents::OnStartRewardedTimer.Remove(this, &AdMediationHandler::StartRewardedTimer);
    GameEvents::OnRemoteDataFetched.Remove(this, &AdMediationHandler::OnRemoteDataFetched);
    GameEvents::OnRemoveAds.Remove(this, &AdMediationHandler::HideBannerAd);
    GameEvents::OnProgressFetched.Remove(this, &AdMediationHandler::OnProgressFetched);
    GameEvents::OnInternetStatusChanged.Remove(this, &AdMediationHandler::OnInternetChanged);
}

void AdMediationHandler::OnRemoteDataFetched() { UpdateTimerFromRemoteData(); }

void AdMediationHandler::OnProgressFetched() { CheckAndResumeTimer(); }

void AdMediationHandler::OnInternetChanged(bool connected) {
    // A returning connection is the chance to retry a start that failed. Once the handler is
    // initialized, later changes do nothing.
    if (connected && !initialized) {
        InitializeAds();
    }
}

// --- Start-up and consent ---

void AdMediationHandler::InitializeAds() {
    // Consent comes before everything else. Without it this only opens the popup, and
    // SetConsentStatus calls back in here once the player has answered.
    if (!Preferences::HasAdConsentGiven()) {
        engine::Log::Info(Tagged("Consent not given"));
        AskForConsent();
        return;
    }
    engine::Log::Info(std::string("isAdMediationInitialized:") + Flag(initialized));
    // clientStarting covers the time between Init and the client's answer, so a second request
    // during that time does not start it twice.
    if (initialized || clientStarting) {
        return;
    }
    platform::AdClient* client = platform::AdClient::Current();
    if (client == nullptr) {
        engine::Log::Error(Tagged(" no ad client to start"));
        return;
    }
    client->ValidateIntegration();
    engine::Log::Info(Tagged(" engine version: ") + engine::Device::AppVersion());
    // The choice about personalised ads is handed over before Init, so the client has it from its
    // first request.
    client->SetConsent(Preferences::ShouldShowPersonalizedAd());
    // A start may be tried again after a failure, but the listeners are attached once and serve
    // every attempt.
    if (!clientListenersSet) {
        clientListenersSet = true;
        client->SetInitializationListener(
            Token(), [this] { OnClientStarted(); }, [this](const platform::AdError& error) { OnClientStartFailed(error); });
        client->SetImpressionListener(Token(),
                                      [this](const platform::ImpressionData& impression) { OnImpression(impression); });
    }
    // Set before Init, because the client may answer during the call. Setting it afterwards would
    // overwrite the reset made by the listener and block each later attempt.
    clientStarting = true;
    client->Init(config.appKey);
    StartAttribution();
}

bool AdMediationHandler::IsConsentPopupOpen() const {
    const PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr) {
        return false;
    }
    // The open popups are compared by id, so this finds the consent popup wherever it lies in the
    // stack.
    const std::vector<Popup*>& open = popups->ActivePopups();
    return std::any_of(open.begin(), open.end(),
                       [popups](const Popup* popup) { return popups->IdOf(*popup) == PopupIDs::consentPopup; });
}

// The popup waits for the player; asking again while it is up would stack a second one.
void AdMediationHandler::AskForConsent() {
    if (IsConsentPopupOpen()) {
        return;
    }
    PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr || !popups->HasPopup(PopupIDs::consentPopup)) {
        engine::Log::Error(Tagged(" no consent popup to ask for the consent"));
        return;
    }
    popups->Show(PopupIDs::consentPopup);
    // Logged only once the popup has been shown, so the event does not count requests that were
    // turned away above.
    const platform::AnalyticsParameter signIn("sign_in_state", std::string(EventValues::GetSignInState()));
    GameEvents::LogAnalyticsEvent("consent_shown", &signIn);
}

// The attribution client starts with the first ad start of the run, whatever its answer; the
// attribution handler starts it on this signal.
void AdMediationHandler::StartAttribution() {
    if (attributionStarted) {
        return;
    }
    attributionStarted = true;
    GameEvents::InitializeAppsFlyerSDK();
}

// The consent must be stored before InitializeAds is called at the end, or that call would find
// none and ask the player again. The second argument is not used.
void AdMediationHandler::SetConsentStatus(bool status, bool) {
    engine::Log::Info(Tagged(" SetConsentStatus:") + Flag(status));
    // Any answer is a consent to ads; whether they are personalised is the status given.
    Preferences::SetHasAdConsentGiven(true);
    Preferences::SetShouldShowPersonalizedAd(status);
    // On disk at once, so an app killed right after does not ask again.
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) {
        store->Save();
    }
    GameEvents::StartCheckingProgress();
    InitializeAds();
}

void AdMediationHandler::OnClientStarted() {
    clientStarting = false;
    if (initialized) {
        return;
    }
    platform::AdClient* client = platform::AdClient::Current();
    if (client == nullptr) {
        return;
    }
    interstitialAd = client->CreateAd(platform::AdObject::Format::Interstitial, config.interstitialUnitId);
    rewardedAd = client->CreateAd(platform::AdObject::Format::Rewarded, config.rewardedUnitId);
    bannerAd = client->CreateAd(platform::AdObject::Format::Banner, config.bannerUnitId);
    // The listeners are attached before the first load, so that its result is not missed.
    ListenToInterstitial();
    ListenToRewarded();
    ListenToBanner();
    SetupTimers();
    engine::Log::Info(Tagged(" SDKInitialized"));
    // Only the interstitial is loaded at start-up. The first rewarded load comes from
    // ShowBannerAd, or from LoadRewardAd when one is asked for.
    interstitialAd->LoadAd();
    // Set only after all three ad objects exist. Other methods take this flag as proof that
    // interstitialAd and rewardedAd can be dereferenced, so it must not move up. It also precedes
    // the signals below, whose receivers may ask for an ad at once.
    SetInitialized(true);
    OnAdMediationInitialized.Raise();
    BannerService::AdManagerInitialized();
}

// The next InitializeAds (a connection coming back, the next game entry) tries again.
void AdMediationHandler::OnClientStartFailed(const platform::AdError& error) {
    clientStarting = false;
    engine::Log::Warning(Tagged(" the ad client did not start: ") + ErrorText(error));
}

// --- Cooldowns ---

void AdMediationHandler::FetchRemoteValues() {
    rewardedCooldownTimer = RemoteValue(RemoteConfigKeys::RewardedTimerKey, rewardedCooldownTimer);
    interstitialCooldownTimer = RemoteValue(RemoteConfigKeys::InterstitialTimerKey, interstitialCooldownTimer);
}

// Running out and being cancelled both end the cooldown through RewardedTimerCompleted. To replace
// a timer without ending the cooldown, use StopTimerSilently.
std::unique_ptr<Tools::Timer> AdMediationHandler::MakeRewardedTimer(int seconds) {
    return std::make_unique<Tools::Timer>(seconds, [this] { RewardedTimerCompleted(); },
                                          [this] { RewardedTimerCompleted(); });
}

std::unique_ptr<Tools::Timer> AdMediationHandler::MakeInterstitialTimer(int seconds, bool cancelEndsIt) {
    // Left empty when a cancel should not count as an end; the code that stops the timer must then
    // reset the running flag and the stored start itself.
    Tools::Timer::Callback cancelled;
    if (cancelEndsIt) {
        cancelled = [this] { OnInterstitialTimerFinished(); };
    }
    return std::make_unique<Tools::Timer>(seconds, [this] { OnInterstitialTimerFinished(); }, std::move(cancelled));
}

// A countdown already running (resumed before the client started) is kept.
void AdMediationHandler::SetupTimers() {
    // Timers made here are not started. CheckAndResumeTimer starts a cooldown only if its stored
    // start shows that some of it is left.
    FetchRemoteValues();
    if (!rewardedAdTimer || !rewardedAdTimer->IsRunning()) {
        rewardedAdTimer = MakeRewardedTimer(rewardedCooldownTimer);
    }
    if (!interstitialAdTimer || !interstitialAdTimer->IsRunning()) {
        interstitialAdTimer = MakeInterstitialTimer(interstitialCooldownTimer, false);
    }
    CheckAndResumeTimer();
}

// A running countdown ends by the new length counted from its stored start.
void AdMediationHandler::UpdateTimerFromRemoteData() {
    const int rewardedLength = RemoteValue(RemoteConfigKeys::RewardedTimerKey, rewardedCooldownTimer);
    const int interstitialLength = RemoteValue(RemoteConfigKeys::InterstitialTimerKey, interstitialCooldownTimer);
    const auto retarget = [](Tools::Timer* timer, int length, const std::string& startText) {
        if (timer == nullptr) {
            return;
        }
        const std::optional<engine::CalendarClock::TimePoint> start = engine::DateText::Parse(startText);
        // An idle timer, or one whose start cannot be read, simply takes the new length as its
        // target.
        if (!timer->IsRunning() || !start) {
            timer->UpdateTargetTime(length);
            return;
        }
        // Say the new length is 300 and the cooldown began 100 s ago: 200 s remain. A timer that
        // has counted 40 since it was resumed gets the target 240, so 200 are still to come. The
        // inner limit treats a clock set back as no time passed, and the outer one makes an
        // overdue cooldown end now.
        const long long remaining = std::max(0LL, length - std::max(0LL, SecondsSince(*start)));
        timer->UpdateTargetTime(timer->CurrentTime() + static_cast<int>(remaining));
    };
    retarget(rewardedAdTimer.get(), rewardedLength, Preferences::RewardedTimerStartTime());
    retarget(interstitialAdTimer.get(), interstitialLength, Preferences::InterstitialTimerStartTime());
}

void AdMediationHandler::StartInterstitialTimer(bool forceStart) {
    // A forced start drops the running countdown and begins a full one; an unforced start leaves
    // it alone. The flag is cleared by hand because timers made by StartingInterstitialTimer do
    // nothing on a cancel.
    if (forceStart && isInterstitialTimerRunning) {
        isInterstitialTimerRunning = false;
        if (interstitialAdTimer) {
            interstitialAdTimer->StopTimer();
        }
    }
    if (!isInterstitialTimerRunning) {
        StartingInterstitialTimer();
    }
}

void AdMediationHandler::StartingInterstitialTimer() {
    isInterstitialTimerRunning = true;
    interstitialAdTimer = MakeInterstitialTimer(interstitialCooldownTimer, false);
    interstitialAdTimer->StartTimer();
    // Written after any old timer has been stopped, since the cancel of a resumed one clears this
    // same preference.
    Preferences::SetInterstitialTimerStartTime(NowText());
}

void AdMediationHandler::OnInterstitialTimerFinished() {
    // The stored start goes together with the flag, so the next resume finds no cooldown to
    // continue.
    isInterstitialTimerRunning = false;
    Preferences::SetInterstitialTimerStartTime("");
}

void AdMediationHandler::StartRewardedTimer() {
    // The lengths are read again first, so a new cooldown uses the current remote value.
    FetchRemoteValues();
    StartingRewardedTimer(rewardedCooldownTimer);
    Preferences::SetRewardedTimerStartTime(NowText());
}

void AdMediationHandler::StartingRewardedTimer(int seconds) {
    engine::Log::Info(std::string("StartingRewardedTimer:") + Flag(isRewardedTimerRunning));
    if (isRewardedTimerRunning) {
        return;
    }
    isRewardedTimerRunning = true;
    engine::Log::Info("StartingRewardedTimer");
    // This preference is what tells ResumeRewardedTimer, after a restart, that a cooldown was
    // under way.
    Preferences::SetRewardedTimerActive(true);
    rewardedAdTimer = MakeRewardedTimer(seconds);
    rewardedAdTimer->StartTimer();
}

void AdMediationHandler::RewardedTimerCompleted() {
    // Cleared before the event is raised, so a listener that asks RewardedTimerRunning already
    // gets false.
    isRewardedTimerRunning = false;
    OnRewardedTimerFinished.Raise();
    Preferences::SetRewardedTimerActive(false);
    Preferences::SetRewardedTimerStartTime("");
}

void AdMediationHandler::StopRewardedTimer() {
    if (!isRewardedTimerRunning) {
        return;
    }
    isRewardedTimerRunning = false;
    // Stopping the timer reaches RewardedTimerCompleted through its cancel callback. Without a
    // timer it is called directly, so listeners hear of the end either way.
    if (rewardedAdTimer) {
        rewardedAdTimer->StopTimer();
    } else {
        RewardedTimerCompleted();
    }
}

// Answers whether the cooldown is on and, if asked to, also shows the player a toast with the
// running timer.
bool AdMediationHandler::RewardedTimerRunning(bool showToast) {
    if (isRewardedTimerRunning && showToast) {
        GameEvents::ShowCoolDownToast(rewardedAdTimer.get(), Tormelin::Localization::LocalizationHandler::GetLocalizedString(
                                                                 "toast_rewarded_timer_running"));
    }
    return isRewardedTimerRunning;
}

void AdMediationHandler::CheckAndResumeTimer() {
    // The lengths come first, because both resumes subtract the elapsed time from them.
    FetchRemoteValues();
    ResumeRewardedTimer();
    ResumeInterstitialTimer();
}

void AdMediationHandler::ResumeRewardedTimer() {
    if (!Preferences::RewardedTimerActive()) {
        // StopRewardedTimer returns without touching the preferences when nothing is running, so
        // they are cleared here as well.
        StopRewardedTimer();
        Preferences::SetRewardedTimerActive(false);
        Preferences::SetRewardedTimerStartTime("");
        return;
    }
    const std::string text = Trimmed(Preferences::RewardedTimerStartTime());
    const std::optional<engine::CalendarClock::TimePoint> start = engine::DateText::Parse(text);
    engine::Log::Info("CheckAndResumeTimer:dateTime:" + (start ? text : std::string(kEarliestDate)));
    engine::Log::Info("CheckAndResumeTimer:currentTime:" + NowText());
    // A start that does not read counts as 2147483647 seconds ago, which puts the cooldown in the
    // past.
    const long long elapsed = start ? SecondsSince(*start) : std::numeric_limits<int>::max();
    engine::Log::Info(fmt::format("CheckAndResumeTimer:totalSecondsPassed:{} rewardedCooldownTimer:{}", elapsed,
                                  rewardedCooldownTimer));
    // A clock set back before the start must not stretch the cooldown: it counts as over.
    const long long counted = elapsed < 0 ? rewardedCooldownTimer : elapsed;
    // With a cooldown of 300, a start 120 s ago leaves 180. A start 50 s in the future is counted
    // as 300 and leaves 0, which ends the cooldown.
    const long long remaining = rewardedCooldownTimer - counted;
    engine::Log::Info(fmt::format("CheckAndResumeTimer:finalTotalSecondsRemain{}", remaining));
    if (remaining <= 0) {
        StopRewardedTimer();
        Preferences::SetRewardedTimerActive(false);
        Preferences::SetRewardedTimerStartTime("");
    } else {
        isRewardedTimerRunning = true;
        engine::Log::Info("StartingRewardedTimer");
        Preferences::SetRewardedTimerActive(true);
        if (rewardedAdTimer) {
            // Silently, because an ordinary stop would run RewardedTimerCompleted, telling
            // listeners that the cooldown is over and clearing the preferences that keep it.
            rewardedAdTimer->StopTimerSilently();
        }
        // The new timer runs only for the remainder. The stored start is not moved, so the next
        // resume still measures from the real beginning.
        rewardedAdTimer = MakeRewardedTimer(static_cast<int>(remaining));
        rewardedAdTimer->StartTimer();
    }
    engine::Log::Info(fmt::format("time remaining:{}", remaining));
}

void AdMediationHandler::ResumeInterstitialTimer() {
    const std::string text = Preferences::InterstitialTimerStartTime();
    if (!text.empty()) {
        engine::Log::Info("interstitialTimer:" + text);
        const std::optional<engine::CalendarClock::TimePoint> start = engine::DateText::Parse(text);
        if (!start) {
            engine::Log::Error(Tagged(" the interstitial cooldown's start \"") + text + "\" does not read as a date");
            return;
        }
        const long long elapsed = SecondsSince(*start);
        // A cooldown of 60 begun 45 s ago leaves 15. A start in the future leaves 0, so setting
        // the clock back cannot lengthen the wait.
        const long long remaining = elapsed < 0 ? 0 : interstitialCooldownTimer - elapsed;
        if (remaining > 0) {
            if (interstitialAdTimer) {
                interstitialAdTimer->StopTimerSilently();
            }
            // This timer does end the cooldown when cancelled, unlike the ones
            // StartingInterstitialTimer makes.
            interstitialAdTimer = MakeInterstitialTimer(static_cast<int>(remaining), true);
            interstitialAdTimer->StartTimer();
            isInterstitialTimerRunning = true;
            return;
        }
    }
    // Reached when no start is stored or its time is used up. The flag and the preference are
    // reset here because the timer's cancel may do nothing.
    if (isInterstitialTimerRunning) {
        isInterstitialTimerRunning = false;
        if (interstitialAdTimer) {
            interstitialAdTimer->StopTimer();
        }
    }
    Preferences::SetInterstitialTimerStartTime("");
}

// --- Interstitials ---

void AdMediationHandler::TryShowInterstitial(const GameEvents::Callback& onShowFinished, const std::string& placement) {
    // Kept for the click report, which comes from the ad's listener and has no other way to learn
    // the placement.
    interstitialButtonSourceName = placement;
    if (Preferences::HasInterstitialUnlocked() && !isInterstitialTimerRunning) {
        ShowInterstitialAd(onShowFinished, placement);
        return;
    }
    // Without an ad the callback runs at once, so the caller can go on in the same way as after
    // one.
    Run(onShowFinished);
}

bool AdMediationHandler::ShowInterstitialAd(const GameEvents::Callback& onFinished, const std::string& placement) {
    const bool adsRemoved = Preferences::HasAdsRemoved();
    engine::Log::Info(Tagged(" ShowIntestitialAd called: hasAdsRemvoed:") + Flag(adsRemoved));
    // Stored before the checks, so that showing, failing and not showing all finish through
    // RunInterstitialClosed.
    callbackInterstitialClosed = onFinished;
    // The order matters: interstitialAd exists only once initialized is true, so that is tested
    // before the ad is asked.
    if (adsRemoved || !initialized || !interstitialAd->IsAdReady()) {
        RunInterstitialClosed();
        return false;
    }
    StartRoutine(ShowAfterBuffer(*interstitialAd, placement));
    // True means that the buffer has started, not that the ad is on screen; a display failure is
    // still possible and arrives through the listener.
    return true;
}

// The ad is requested about 1.3 s after the call: 1.2 s with the message and 0.1 s after it is
// hidden. The placement is taken by value because the caller's string may be gone by then, while
// the ad object has to outlive the wait.
engine::Routine AdMediationHandler::ShowAfterBuffer(platform::AdObject& ad, std::string placement) {
    GameEvents::ShowAdBuffer(true, std::string(kAdBufferMessage));
    co_await engine::WaitForSecondsRealtime(kBufferShownSeconds);
    GameEvents::ShowAdBuffer(false, std::string(kAdBufferMessage));
    co_await engine::WaitForSecondsRealtime(kBufferHiddenSeconds);
    ad.ShowAd(placement);
}

// Taken before it runs, so a close after a failure cannot run it twice.
void AdMediationHandler::RunInterstitialClosed() {
    const GameEvents::Callback callback = std::move(callbackInterstitialClosed);
    // A moved-from std::function may still hold something, so it is emptied explicitly. This
    // happens before the call, so a callback that asks for another interstitial can store a new
    // one here.
    callbackInterstitialClosed = nullptr;
    Run(callback);
}

void AdMediationHandler::ListenToInterstitial() {
    platform::AdObject::Listener listener;
    listener.loaded = [](const platform::AdInfo&) { engine::Log::Info(Tagged(" Interstitial Ad Ready")); };
    listener.loadFailed = [](const platform::AdError& error) { LogLoadFailed(error); };
    listener.displayed = [](const platform::AdInfo& info) {
        LogAdEvent("opened_ad_info", info);
        SoundHandler::PauseMusic();
    };
    listener.displayFailed = [this](const platform::AdError& error, const platform::AdInfo& info) {
        LogShowFailed(error, info);
        // The caller's flow goes on even though no ad appeared. Neither the music nor the cooldown
        // is touched on this path.
        RunInterstitialClosed();
        if (!interstitialAd->IsAdReady()) {
            interstitialAd->LoadAd();
        }
    };
    listener.clicked = [this](const platform::AdInfo& info) {
        GameEvents::TextParameters parameters = AdParameters(info);
        parameters.Set("coming_from", interstitialButtonSourceName);
        GameEvents::LogAnalyticsEvent("clicked_ad_info", parameters);
    };
    listener.closed = [this](const platform::AdInfo& info) {
        LogAdEvent("closed_ad_info", info);
        SoundHandler::UnPauseMusic();
        RunInterstitialClosed();
        // A finished interstitial starts a full cooldown, replacing one that may still be running,
        // and the next ad is loaded meanwhile.
        GameEvents::StartInterstitialTimer(true);
        interstitialAd->LoadAd();
    };
    interstitialAd->SetListener(Token(), std::move(listener));
}

// --- Rewarded ads ---

void AdMediationHandler::TryShowRewardedAd(std::function<void()> onClose, std::function<void()> onGranted,
                                           bool shouldIgnoreTimer, const std::string& placementName) {
    // During the cooldown the player gets the toast and neither callback runs. Callers that are
    // exempt from the cooldown pass shouldIgnoreTimer.
    if (!shouldIgnoreTimer && isRewardedTimerRunning) {
        RewardedTimerRunning(true);
        return;
    }
    engine::Log::Info(Tagged(" ShowingRewardedAd"));
    // False means that no ad is coming, so a challenge clock paused for it has to be released
    // here.
    if (!ShowRewardAd(std::move(onClose), std::move(onGranted), placementName)) {
        LetChallengeClockRunOn();
    }
}

void AdMediationHandler::OfferRewardedAd(std::function<void()> onClose, std::function<void()> onGranted,
                                         bool shouldIgnoreTimer, const std::string& placementName) {
    // A loaded ad is shown directly; in any other state a popup takes over the wait, together with
    // the callbacks.
    if (rewardedVideoState == RewardedVideoLoadState::Loaded) {
        TryShowRewardedAd(std::move(onClose), std::move(onGranted), shouldIgnoreTimer, placementName);
        return;
    }
    if (PopupManager* popups = PopupManager::Instance()) {
        // The values are passed by position: granted, then closed, then placement, with the
        // callbacks in the opposite order to this method's parameters. std::any gives each back
        // only under its exact type, so the callbacks must be read as std::function<void()>.
        popups->Show(PopupIDs::rewardAdFetching,
                     UIData{std::vector<std::any>{std::move(onGranted), std::move(onClose), placementName}});
    }
    // The clock waits only while the popup is open.
    LetChallengeClockRunOn();
}

// No ad is under way, so a challenge clock paused for one goes on.
void AdMediationHandler::LetChallengeClockRunOn() {
    GameConstants::ChallengeRewardedVideoStarted = false;
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->ResumeChallengeTimer();
    }
}

bool AdMediationHandler::ShowRewardAd(std::function<void()> onClose, std::function<void()> onGranted,
                                      const std::string& placementName) {
    // Tested first because rewardedAd does not exist before the client has started.
    if (!initialized) {
        return false;
    }
    callbackRewardClosed = std::move(onClose);
    callbackRewardGranted = std::move(onGranted);
    if (!rewardedAd->IsAdReady()) {
        // No ad is ready, so one is requested for a later try and the caller is told that none is
        // shown now.
        LoadRewardAd();
        return false;
    }
    // Reset for each showing, or a reward earned in an earlier ad would count for this one too.
    hasRewardGranted = false;
    StartRoutine(ShowAfterBuffer(*rewardedAd, placementName));
    return true;
}

void AdMediationHandler::LoadRewardAd() {
    // Skips the request when an ad is already waiting to be shown.
    if (initialized && !rewardedAd->IsAdReady()) {
        rewardedAd->LoadAd();
    }
}

// One of the two runs, once: both are dropped before it runs.
void AdMediationHandler::RunRewardedCallback(bool granted) {
    // Only the chosen callback is moved out. Both members are then emptied before the call, so a
    // callback that requests another ad can store its own pair without having it wiped.
    const std::function<void()> callback = granted ? std::move(callbackRewardGranted) : std::move(callbackRewardClosed);
    callbackRewardGranted = nullptr;
    callbackRewardClosed = nullptr;
    Run(callback);
}

void AdMediationHandler::ListenToRewarded() {
    platform::AdObject::Listener listener;
    listener.loaded = [this](const platform::AdInfo&) {
        engine::Log::Info(Tagged(" OnRewardedAvailable:"));
        rewardedVideoState = RewardedVideoLoadState::Loaded;
        OnRewardedAdLoaded.Raise();
    };
    listener.loadFailed = [this](const platform::AdError& error) {
        // The state set below makes OfferRewardedAd choose the popup and makes click reports say
        // that the ad failed.
        engine::Log::Info(Tagged(" OnRewardedLoadFailed:") + ErrorText(error));
        rewardedVideoState = RewardedVideoLoadState::UnAvailable;
        LogLoadFailed(error);
    };
    listener.displayed = [](const platform::AdInfo& info) {
        LogAdEvent("opened_ad_info", info);
        SoundHandler::PauseMusic();
    };
    listener.displayFailed = [this](const platform::AdError& error, const platform::AdInfo& info) {
        engine::Log::Info(Tagged(" OnRewardedShowFailed:") + ErrorText(error));
        LogShowFailed(error, info);
        // A failure to display counts as closing without a reward.
        RunRewardedCallback(false);
    };
    listener.rewarded = [this](const platform::AdInfo& info) {
        engine::Log::Info(Tagged(" OnRewardGranted"));
        LogAdEvent("success_ad_info", info);
        ReportAdRevenue(info, "REWARDED");
        // Only noted here. The reward callback waits for the close, so the game does not hand out
        // the reward while the ad still covers it.
        hasRewardGranted = true;
    };
    listener.closed = [this](const platform::AdInfo& info) {
        LogAdEvent("closed_ad_info", info);
        SoundHandler::UnPauseMusic();
        // With a reward, the granted callback runs, the next ad is loaded and the interstitial
        // cooldown restarts, so no interstitial follows right behind. Without one, the ad is
        // reported as skipped and the closed callback runs.
        if (hasRewardGranted) {
            RunRewardedCallback(true);
            LoadRewardAd();
            GameEvents::StartInterstitialTimer(true);
            return;
        }
        LogAdEvent("skipped_ad_info", info);
        RunRewardedCallback(false);
    };
    listener.clicked = [this](const platform::AdInfo& info) {
        GameEvents::TextParameters parameters = AdParameters(info);
        parameters.Set("ad_placement_name", info.placementName);
        parameters.Set("coming_from", rewardedVideoButtonSourceName);
        GameEvents::LogAnalyticsEvent("clicked_ad_info", parameters);
    };
    rewardedAd->SetListener(Token(), std::move(listener));
}

void AdMediationHandler::LogRewardedClickEvents(const std::string& btnSourceName, bool isWatchLimited) {
    // Remembered so that a later click inside the ad can be reported with the button that led to
    // it.
    rewardedVideoButtonSourceName = btnSourceName;
    GameEvents::TextParameters parameters;
    // Reports level 0 when no level source has been set.
    parameters.Set("level_num", std::to_string(levelInPlay ? levelInPlay() : 0));
    parameters.Set("coming_from", btnSourceName);
    if (btnSourceName == EventValues::SCRATCH_CARD_2X_BTN) {
        parameters.Set("reward_value", std::to_string(GameConstants::chapterCompleteReward));
    }
    // The first match wins. With the timer running and an ad loaded, a button bound by the
    // cooldown reports COOLDOWN, and one that is not reports LOADED. LOADING is what remains when
    // the ad has neither arrived nor failed.
    std::string_view status = EventValues::LOADING;
    if (isWatchLimited && isRewardedTimerRunning) {
        status = EventValues::COOLDOWN;
    } else if (rewardedVideoState == RewardedVideoLoadState::Loaded) {
        status = EventValues::LOADED;
    } else if (rewardedVideoState == RewardedVideoLoadState::UnAvailable) {
        status = EventValues::FAILED;
    }
    parameters.Set("ad_status", std::string(status));
    GameEvents::LogAnalyticsEvent("reward_ad_clicked", parameters);
}

// --- Banner, impressions and revenue ---

int AdMediationHandler::LastCompletedLevel() const { return lastCompletedLevel ? lastCompletedLevel() : 0; }

// The banner's one effect is the run's first rewarded load, once the player is far enough in.
void AdMediationHandler::ShowBannerAd() {
    engine::Log::Info("BANNER SHOW");
    if (Preferences::HasAdsRemoved() || !initialized || isBannerAdShowing) {
        return;
    }
    // The level to play next is compared with the unlock level. With an unlock level of 5, a last
    // completed level of 3 gives 4 and does nothing, while 4 gives 5 and loads. Without remote
    // config the limit is 0.
    if (LastCompletedLevel() + 1 >= RemoteValue(RemoteConfigKeys::BannerAdsUnlockLevelKey, 0)) {
        // Set before the load so that later calls return above and the request is not repeated.
        isBannerAdShowing = true;
        rewardedAd->LoadAd();
    }
}

// Nothing ever loads a banner, so there is none to hide.
void AdMediationHandler::HideBannerAd() {}

void AdMediationHandler::ListenToBanner() {
    platform::AdObject::Listener listener;
    listener.loaded = [this](const platform::AdInfo& info) {
        LogAdEvent("success_ad_info", info);
        ReportAdRevenue(info, "BANNER");
        isBannerAdShowing = true;
    };
    listener.loadFailed = [](const platform::AdError& error) {
        const platform::AnalyticsParameter code("ad_error_code", error.code);
        GameEvents::LogAnalyticsEvent("load_failed_ad_info", &code);
    };
    listener.clicked = [](const platform::AdInfo& info) {
        GameEvents::TextParameters parameters = AdParameters(info);
        const ScreenManager* screens = ScreenManager::Instance();
        // No button leads to a banner, so the screen it was clicked on is reported as the source,
        // or empty text when there is no screen manager.
        parameters.Set("coming_from", screens != nullptr ? screens->CurrentScreenId() : std::string());
        GameEvents::LogAnalyticsEvent("clicked_ad_info", parameters);
    };
    bannerAd->SetListener(Token(), std::move(listener));
}

void AdMediationHandler::OnImpression(const platform::ImpressionData& impression) {
    GameEvents::TextParameters parameters;
    parameters.Set("ad_platform", config.adPlatform);
    parameters.Set("ad_source", impression.adNetwork);
    parameters.Set("ad_unit_name", impression.adUnitName);
    parameters.Set("ad_format", impression.instanceName);
    parameters.Set("currency", "USD");
    // An impression may carry no revenue; it is then sent as empty text, which keeps it apart from
    // a real zero.
    parameters.Set("value", impression.revenue ? fmt::format("{}", *impression.revenue) : std::string());
    GameEvents::LogAnalyticsEvent("ad_impression", parameters);
}

void AdMediationHandler::ReportAdRevenue(const platform::AdInfo& info, std::string_view adType) {
    // Logged before the client is looked up, so the figures reach the log even when there is no
    // attribution client to receive them.
    engine::Log::Info(fmt::format("{} ad revenue: monetization_network={} mediation_network={} currency=USD "
                                  "revenue={} country={} ad_unit={} ad_type={} placement={}",
                                  LogTag, info.network, config.adPlatform, info.revenue, info.country, info.adUnitId,
                                  adType, info.instanceId));
    platform::AttributionClient* attribution = platform::AttributionClient::Current();
    if (attribution == nullptr) {
        return;
    }
    attribution->LogAdRevenue({info.network,
                               config.adPlatform,
                               "USD",
                               info.revenue,
                               {{"country", info.country},
                                {"ad_unit", info.adUnitId},
                                {"ad_type", std::string(adType)},
                                {"placement", info.instanceId}}});
}

} // namespace PTQ
