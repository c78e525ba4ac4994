/*
 * Turns calls on the hub into raises of the matching events, passing the arguments on unchanged.
 * Operations that also keep state write it to GameConstants before raising, so a handler that
 * reads the constant finds the value it was just given. The analytics calls first run a name
 * length check that only logs. The no-internet popup takes another path: it goes through one
 * stored opener function, which has to be installed with SetPopupOpener beforehand. Clear empties
 * all but five of the handler lists and leaves the constants and the opener as they are.
 */
#include "game/core/GameEvents.h"
#include <cstddef>
#include <string_view>
#include "game/core/Debugger.h"
#include "game/core/GameConstants.h"

namespace PTQ {

namespace {

// An exclusive bound: the check uses >=, so 39 letters is the longest name that goes unreported.
constexpr std::size_t analyticsNameLimit = 40;

// The opener and the token of its owner are stored as one value, so an opener is never paired with
// the owner of an earlier one.
struct PopupSeam {
    engine::LifetimeToken owner;
    GameEvents::PopupOpener opener;
};

// The function-local static is built on the first call, so the seam is usable even from another
// file's static initialiser. Until an install the opener is empty.
PopupSeam& Popups() {
    static PopupSeam seam;
    return seam;
}

// Names are counted in letters, not bytes.
std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text) {
        // UTF-8 continuation bytes have 10 as their top two bits, so masking with 0xC0 gives 0x80
        // and they are skipped. "é" is the bytes C3 A9: C3 masks to C0 and counts, A9 masks to 80
        // and does not, so two bytes give one letter. The text is not validated, and a base letter
        // followed by a combining mark counts as two.
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

// Shared by the three LogAnalyticsEvent forms. It returns nothing, so the caller raises the full
// name whatever the outcome.
void CheckAnalyticsName(const std::string& eventName) {
    if (CodePointCount(eventName) >= analyticsNameLimit) {
        Debugger::LogError(eventName + ":exceeds 40 characters limit");
    }
}

} // namespace

// Raises on every call, even when the state equals the current one, so handlers must tolerate a
// repeat.
void GameEvents::ChangeState(GameStates state) {
    // Written before the raise; otherwise a handler reading CurrentGameState would still see the
    // state being left.
    GameConstants::CurrentGameState = state;
    Debugger::Log("<color=yellow>Changing state:" + std::string(ToString(state)) + "</color>");
    OnGameStateChanged.Raise(state);
}

// The hub neither runs progress nor checks from for null; both go straight to the handlers.
void GameEvents::DoChangeStreak(int startValue, int endValue, Rectangle from,
                                const std::function<void(int, bool)>& progress) {
    OnStreakChanged.Raise(startValue, endValue, from, progress);
}

void GameEvents::DoShowStreakEffect() { OnShowingStreakEffect.Raise(); }
void GameEvents::UpdateStreakValue(int value) { OnStreakValueUpdated.Raise(value); }

void GameEvents::BreakStreak() {
    Debugger::Log("BreakStreak:");
    OnStreakBroken.Raise();
}

// onCovered is handed over, not run here, so the work in it happens only if a handler calls it.
void GameEvents::DoFadeInOut(const Callback& onCovered) { OnFadeInOutStarted.Raise(onCovered); }
void GameEvents::HighlightGrid(bool on) { OnHighlightGrid.Raise(on); }

void GameEvents::FinishGameplay() {
    // Counted before the raise so that handlers see a total that includes this round: if it stood
    // at 4, they read 5.
    ++GameConstants::GameplayCount;
    OnGameplayFinished.Raise();
}

void GameEvents::CompleteGameLoad() {
    Debugger::Log("CompletedGameLoad");
    OnGameLoadCompleted.Raise();
}

void GameEvents::PlayButtonClicked() { OnPlayClicked.Raise(); }
void GameEvents::UpdateTutorialStep() { OnTutorialStepUpdated.Raise(); }
void GameEvents::HideTutorialHint() { OnHideTutorialHint.Raise(); }
void GameEvents::ChangePopupScreen(const std::string& popupId) { OnPopupScreenChanged.Raise(popupId); }
void GameEvents::CloseHintOverlay() { OnCloseHintOverlay.Raise(); }
void GameEvents::UnlockExtraWord() { OnExtraWordUnlocked.Raise(); }

// The hub does not run afterAd itself. A caller that continues its flow there depends on a handler
// calling it.
void GameEvents::ShowInterstitial(const Callback& afterAd, const std::string& placement) {
    OnShowInterstitial.Raise(afterAd, placement);
}

void GameEvents::StartInterstitialTimer(bool forceStart) { OnStartInterstitialTimer.Raise(forceStart); }

void GameEvents::StartRewardedTimer() {
    Debugger::Log("StartRewardedTimer");
    OnStartRewardedTimer.Raise();
}

// The new value is not compared with the old one, so two reports of the same status raise the
// event twice.
void GameEvents::ChangeInternetState(bool connected) {
    Debugger::Log(connected ? "Internet Connected::" : "Internet not Connected::");
    GameConstants::IsInternetConnected = connected;
    OnInternetStatusChanged.Raise(connected);
}

void GameEvents::DisableHudButtons(const Keys& keys, bool shown) { OnDisableHudButtons.Raise(keys, shown); }
void GameEvents::ChangePageTitle(const std::string& title) { OnPageTitleChanged.Raise(title); }
void GameEvents::ChangeHudSortingOrder(bool onTop) { OnChangeHudSortingOrder.Raise(onTop); }

void GameEvents::ChangeHudButtonsInteractions(const Keys& keys, bool interactable) {
    OnButtonInteractionChanged.Raise(keys, interactable);
}

void GameEvents::FirebaseInitialized() {
    // Set before the raise and not reset here. A component that subscribes after this point gets
    // no event, so the flag is how it can tell that initialization has already happened.
    GameConstants::isFirebaseInitialized = true;
    Debugger::Log("[Firebase]Initialized");
    OnFirebaseInitialized.Raise();
}

// Serves both directions: false reports a logout. Unlike ChangeSignInState it records nothing, so
// IsSignedIn is not updated by this call.
void GameEvents::FirebaseLoginSuccessful(bool loggedIn) {
    // The std::string is needed because + cannot join a literal to the char pointer that the
    // conditional yields.
    Debugger::Log(std::string("[Firebase]Firebase:") + (loggedIn ? "Login Success" : "Logout Success"));
    OnFirebaseLoginStatusChanged.Raise(loggedIn);
}

void GameEvents::SavingData() {
    Debugger::Log("[SaveData] Event Fired [FirebaseDB]");
    OnDataSaveCalled.Raise();
}

void GameEvents::ChangeSignInState(bool signedIn) {
    GameConstants::IsSignedIn = signedIn;
    OnSignInStateChanged.Raise(signedIn);
}

void GameEvents::ShowToast(const std::string& message) { OnShowToast.Raise(message); }

// The timer travels as a bare pointer and the hub takes no ownership, so it must stay alive for as
// long as a handler uses it.
void GameEvents::ShowCoolDownToast(Tools::Timer* timer, const std::string& message) {
    OnShowCoolDownToast.Raise(timer, message);
}

void GameEvents::RemoveAds() { OnRemoveAds.Raise(); }
void GameEvents::ShowAdBuffer(bool show, const std::string& message) { OnShowAdBuffer.Raise(show, message); }

void GameEvents::ShowHideLoading(bool show, const std::string& message) {
    OnShowingHidingLoading.Raise(show, message);
}

void GameEvents::ShowGenericPopup(const std::vector<std::string>& values, const std::vector<Callback>& buttonActions) {
    OnGenericPopupShow.Raise(values, buttonActions);
}

void GameEvents::UpdateDownloadProgress(const std::string& packName, float progress) {
    OnDownloadProgressUpdated.Raise(packName, progress);
}

void GameEvents::RemoteDataFetched() { OnRemoteDataFetched.Raise(); }

void GameEvents::ProgressFetched() {
    Debugger::Log("OnProgressFetched:");
    OnProgressFetched.Raise();
}

void GameEvents::RetryFailedAssets() { OnRetryFailedAssets.Raise(); }
void GameEvents::RefreshPowerups() { OnRefreshPowerups.Raise(); }

void GameEvents::LogAnalyticsEvent(const std::string& eventName, const TextParameters& parameters) {
    CheckAnalyticsName(eventName);
    OnLogAnalyticsDictEvent.Raise(eventName, parameters);
}

void GameEvents::LogAnalyticsEvent(const std::string& eventName, const platform::AnalyticsParameter* parameter) {
    CheckAnalyticsName(eventName);
    OnLogAnalyticsEvent.Raise(eventName, parameter);
}

void GameEvents::LogAnalyticsEvent(const std::string& eventName) {
    CheckAnalyticsName(eventName);
    OnLogAnalyticsEventOnly.Raise(eventName);
}

void GameEvents::PNSPopupInteracted() { OnPNSPopupInteracted.Raise(); }
void GameEvents::SwitchToActiveChapterBackground() { OnSwitchToActiveChapterBackground.Raise(); }

void GameEvents::SwitchBackground(const std::string& chapterKey, const std::string& backgroundTemplate) {
    OnBackgroundSwitch.Raise(chapterKey, backgroundTemplate);
}

void GameEvents::ChangeMusicState() { OnMusicStateChanged.Raise(); }
void GameEvents::ResetProgress() { OnProgressReset.Raise(); }
void GameEvents::ShowCongratulatoryText(int streak) { OnShowCongratulatoryText.Raise(streak); }
void GameEvents::ShowTutorialCongratulatoryText() { OnShowTutorialCongratulatoryText.Raise(); }
void GameEvents::CheckDailyRewards() { OnCheckingDailyRewards.Raise(); }
void GameEvents::CheckForUpdate() { OnCheckingForUpdate.Raise(); }

void GameEvents::ChangeInteractionGameplayBtns(bool enable, bool onScreenShow) {
    OnChangeInteractionGameplay.Raise(enable, onScreenShow);
}

void GameEvents::MainScreenOutroStart(const Callback& onOutroEnd, const std::string& targetScreenId) {
    OnMainScreenOutroCalled.Raise(onOutroEnd, targetScreenId);
}

void GameEvents::RegisterAnyInput(bool fingerDown) { OnAnyInput.Raise(fingerDown); }
void GameEvents::ShowAppPromotion(bool show) { OnShowAppPromotion.Raise(show); }
void GameEvents::ShowSocialPromotion(bool show) { OnShowSocialPromotion.Raise(show); }

void GameEvents::StartSignIn(StateSignInFrom from, const std::function<void(bool)>& onResult) {
    // Recorded first so that handlers of the sign-in event can already read where the request came
    // from. It is not reset here, so it keeps the latest origin whatever result is reported.
    GameConstants::signingInFrom = from;
    OnSignInStarted.Raise(onResult);
}

void GameEvents::StartSignOut() { OnSignOutStarted.Raise(); }
void GameEvents::StartCheckingProgress() { OnCheckProgressStarted.Raise(); }
void GameEvents::AddChallengeCoins(Rectangle from, int coins) { OnAddChallengeCoins.Raise(from, coins); }
void GameEvents::ResetChallengeCoins() { OnResetChallengeCoins.Raise(); }
void GameEvents::ShowChallengeCoinsUI(bool show) { OnShowChallengeCoinsUI.Raise(show); }

void GameEvents::TransferChallengeCoins(Rectangle to, const Callback& onTransferred) {
    OnTransferChallengeCoins.Raise(to, onTransferred);
}

void GameEvents::ClearSelectedLetters() { OnClearSelectedLetter.Raise(); }
void GameEvents::ChangeChallengeState(ChallengeState state) { OnChallengeStateChanged.Raise(state); }

void GameEvents::PauseChallengeTimer(bool pause) {
    Debugger::Log(std::string("PAUSECHALLENGE:") + (pause ? "True" : "False"));
    OnPauseChallengeTimer.Raise(pause);
}

void GameEvents::ChangeLanguage(Tormelin::Localization::LanguageType language) { OnLanguageChanged.Raise(language); }
void GameEvents::ShowLetterRevealFeature(bool show) { OnShowLetterRevealFeature.Raise(show); }

// Neither SendAFEvent form runs the name length check that the LogAnalyticsEvent forms do.
void GameEvents::SendAFEvent(const std::string& eventName, const TextParameters& values) {
    OnAFEventLogged.Raise(eventName, values);
}

void GameEvents::SendAFEvent(const std::string& eventName) { OnAFEventLoggedNoParams.Raise(eventName); }

void GameEvents::InitializeAppsFlyerSDK() {
    // Set before the raise, so code that subscribes too late for the event can test the flag
    // instead.
    GameConstants::IsAppsFlyerSDKInitialized = true;
    OnAppsFlyerSDKInitialized.Raise();
}

void GameEvents::ShowNoInternetPopup() {
    Debugger::LogWarning("No Internet Found");
    const PopupSeam& seam = Popups();
    // Both tests are needed: calling an empty std::function throws std::bad_function_call, and a
    // filled one may refer to an owner that is already gone. In either case the request is logged
    // and dropped, not kept for a later opener.
    if (!seam.opener || !seam.owner.Alive()) {
        Debugger::Log("[GameEvents] No popup manager to open no_internet");
        return;
    }
    seam.opener("no_internet");
}

// Replaces opener and owner in one assignment, so the latest caller wins. Clear does not touch
// this pair; an opener falls out of use when its owner dies or another install replaces it.
void GameEvents::SetPopupOpener(engine::LifetimeToken owner, PopupOpener opener) {
    Popups() = PopupSeam{std::move(owner), std::move(opener)};
}

// The lists left out are OnShowCoolDownToast, OnShowAdBuffer, OnRetryFailedAssets,
// OnClearSelectedLetter and OnAFEventLoggedNoParams. Their handlers stay, while a subscriber to
// any other event has to add itself again afterwards. The list is kept by hand, so a new event
// must be added here unless its handlers are meant to survive.
void GameEvents::Clear() {
    OnGameStateChanged.Clear();
    OnStreakChanged.Clear();
    OnShowingStreakEffect.Clear();
    OnStreakValueUpdated.Clear();
    OnStreakBroken.Clear();
    OnFadeInOutStarted.Clear();
    OnHighlightGrid.Clear();
    OnGameplayFinished.Clear();
    OnGameLoadCompleted.Clear();
    OnPlayClicked.Clear();
    OnTutorialStepUpdated.Clear();
    OnHideTutorialHint.Clear();
    OnPopupScreenChanged.Clear();
    OnCloseHintOverlay.Clear();
    OnExtraWordUnlocked.Clear();
    OnShowInterstitial.Clear();
    OnStartInterstitialTimer.Clear();
    OnStartRewardedTimer.Clear();
    OnInternetStatusChanged.Clear();
    OnDisableHudButtons.Clear();
    OnPageTitleChanged.Clear();
    OnChangeHudSortingOrder.Clear();
    OnButtonInteractionChanged.Clear();
    OnFirebaseInitialized.Clear();
    OnFirebaseLoginStatusChanged.Clear();
    OnDataSaveCalled.Clear();
    OnSignInStateChanged.Clear();
    OnShowToast.Clear();
    OnRemoveAds.Clear();
    OnShowingHidingLoading.Clear();
    OnGenericPopupShow.Clear();
    OnDownloadProgressUpdated.Clear();
    OnRemoteDataFetched.Clear();
    OnProgressFetched.Clear();
    OnRefreshPowerups.Clear();
    OnLogAnalyticsDictEvent.Clear();
    OnLogAnalyticsEvent.Clear();
    OnLogAnalyticsEventOnly.Clear();
    OnPNSPopupInteracted.Clear();
    OnSwitchToActiveChapterBackground.Clear();
    OnBackgroundSwitch.Clear();
    OnMusicStateChanged.Clear();
    OnProgressReset.Clear();
    OnShowCongratulatoryText.Clear();
    OnShowTutorialCongratulatoryText.Clear();
    OnCheckingDailyRewards.Clear();
    OnCheckingForUpdate.Clear();
    OnChangeInteractionGameplay.Clear();
    OnMainScreenOutroCalled.Clear();
    OnAnyInput.Clear();
    OnShowAppPromotion.Clear();
    OnShowSocialPromotion.Clear();
    OnSignInStarted.Clear();
    OnSignOutStarted.Clear();
    OnCheckProgressStarted.Clear();
    OnAddChallengeCoins.Clear();
    OnResetChallengeCoins.Clear();
    OnShowChallengeCoinsUI.Clear();
    OnTransferChallengeCoins.Clear();
    OnChallengeStateChanged.Clear();
    OnPauseChallengeTimer.Clear();
    OnLanguageChanged.Clear();
    OnShowLetterRevealFeature.Clear();
    OnAFEventLogged.Clear();
    OnAppsFlyerSDKInitialized.Clear();
}

} // namespace PTQ
