/*
 * Declares a handler list for each event next to the static operations that raise them. Receivers
 * add a handler to a list, senders call the operation, and the arguments reach the handlers
 * directly. Strings, vectors and callbacks travel by const reference, so a handler that needs one
 * after it returns must keep its own copy. The lists are inline statics, which gives the whole
 * program one instance of each without any GameEvents object. Opening the no-internet popup is the
 * exception: it uses a single replaceable function owned by someone else, not a list.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "engine/core/OrderedMap.h"
#include "engine/core/LifetimeToken.h"
#include "game/challenge/ChallengeState.h"
#include "game/core/GameStates.h"
#include "game/core/LanguageType.h"
#include "game/core/MulticastEvent.h"
#include "game/online/StateSignInFrom.h"

namespace engine {
// Only pointers to this type are passed here, so a declaration is enough; a handler that reads the
// rectangle must include the full definition.
class RectTransform;
}
namespace platform {
struct AnalyticsParameter;
}
namespace PTQ::Tools {
class Timer;
}

namespace PTQ {

// The program-wide event hub. Components meet here instead of holding one another: each event
// has one raise operation, which calls the handlers in the order they were added (nothing
// happens when nobody listens). Some raises first record their value in GameConstants, so
// handlers, and later readers, see it. Raise only through the operations below, never through
// the lists themselves, so those side effects always happen. Main thread only.
class GameEvents {
public:
    using Callback = std::function<void()>;
    using Keys = std::vector<std::string>;
    using TextParameters = engine::OrderedMap<std::string, std::string>;
    using Rectangle = engine::RectTransform*;
    // Opens a popup by id; the popup manager installs the real one.
    using PopupOpener = std::function<void(const std::string& popupId)>;

    // CurrentGameState in GameConstants already holds the new state when handlers run.
    static inline MulticastEvent<GameStates> OnGameStateChanged;
    // Carries the start value, the end value, the source rectangle and a progress callback. A
    // handler reports through the callback with the current value and whether it has finished.
    static inline MulticastEvent<int, int, Rectangle, const std::function<void(int, bool)>&> OnStreakChanged;
    static inline MulticastEvent<> OnShowingStreakEffect;
    static inline MulticastEvent<int> OnStreakValueUpdated;
    static inline MulticastEvent<> OnStreakBroken;
    // The callback is the sender's own object, borrowed for the raise. A handler that calls it
    // later, for instance when a fade has covered the screen, must copy it first.
    static inline MulticastEvent<const Callback&> OnFadeInOutStarted;
    static inline MulticastEvent<bool> OnHighlightGrid;
    // GameplayCount already includes the finished round when this is raised.
    static inline MulticastEvent<> OnGameplayFinished;
    static inline MulticastEvent<> OnGameLoadCompleted;
    static inline MulticastEvent<> OnPlayClicked;
    static inline MulticastEvent<> OnTutorialStepUpdated;
    static inline MulticastEvent<> OnHideTutorialHint;
    static inline MulticastEvent<const std::string&> OnPopupScreenChanged;
    static inline MulticastEvent<> OnCloseHintOverlay;
    static inline MulticastEvent<> OnExtraWordUnlocked;
    // Carries the callback to continue with and the name of the placement. As with the other
    // callbacks, an empty std::function throws when called, so a handler should test it unless
    // each sender supplies one.
    static inline MulticastEvent<const Callback&, const std::string&> OnShowInterstitial;
    static inline MulticastEvent<bool> OnStartInterstitialTimer;
    static inline MulticastEvent<> OnStartRewardedTimer;
    // Reports a status, not necessarily a change: the same value can arrive several times in a
    // row.
    static inline MulticastEvent<bool> OnInternetStatusChanged;
    // The flag is passed in from a parameter called shown, so its sense is the reverse of what the
    // event's name suggests; check it before adding a sender.
    static inline MulticastEvent<const Keys&, bool> OnDisableHudButtons;
    static inline MulticastEvent<const std::string&> OnPageTitleChanged;
    static inline MulticastEvent<bool> OnChangeHudSortingOrder;
    static inline MulticastEvent<const Keys&, bool> OnButtonInteractionChanged;
    // Handlers added after the raise are not called for it; they can test isFirebaseInitialized
    // instead.
    static inline MulticastEvent<> OnFirebaseInitialized;
    // True reports a login and false a logout.
    static inline MulticastEvent<bool> OnFirebaseLoginStatusChanged;
    static inline MulticastEvent<> OnDataSaveCalled;
    static inline MulticastEvent<bool> OnSignInStateChanged;
    static inline MulticastEvent<const std::string&> OnShowToast;
    // Keeps its handlers through Clear, so a subscriber that goes away with the scene must remove
    // its own.
    static inline MulticastEvent<Tools::Timer*, const std::string&> OnShowCoolDownToast;
    static inline MulticastEvent<> OnRemoveAds;
    // Also keeps its handlers through Clear, unlike the loading event below with the same
    // arguments.
    static inline MulticastEvent<bool, const std::string&> OnShowAdBuffer;
    static inline MulticastEvent<bool, const std::string&> OnShowingHidingLoading;
    // The texts and the button actions are separate vectors whose sizes the hub does not compare,
    // so a handler should check that an action exists before using its index.
    static inline MulticastEvent<const std::vector<std::string>&, const std::vector<Callback>&> OnGenericPopupShow;
    static inline MulticastEvent<const std::string&, float> OnDownloadProgressUpdated;
    static inline MulticastEvent<> OnRemoteDataFetched;
    static inline MulticastEvent<> OnProgressFetched;
    // Keeps its handlers through Clear.
    static inline MulticastEvent<> OnRetryFailedAssets;
    static inline MulticastEvent<> OnRefreshPowerups;
    // Each LogAnalyticsEvent form has its own list and a call reaches only that one, so a receiver
    // that wants every analytics event must subscribe to all three.
    static inline MulticastEvent<const std::string&, const TextParameters&> OnLogAnalyticsDictEvent;
    // The parameter may be absent (null); the sink then drops the event.
    static inline MulticastEvent<const std::string&, const platform::AnalyticsParameter*> OnLogAnalyticsEvent;
    static inline MulticastEvent<const std::string&> OnLogAnalyticsEventOnly;
    static inline MulticastEvent<> OnPNSPopupInteracted;
    static inline MulticastEvent<> OnSwitchToActiveChapterBackground;
    // The chapter key and the name of its background template (PackInfo::bgPrefab).
    static inline MulticastEvent<const std::string&, const std::string&> OnBackgroundSwitch;
    static inline MulticastEvent<> OnMusicStateChanged;
    static inline MulticastEvent<> OnProgressReset;
    static inline MulticastEvent<int> OnShowCongratulatoryText;
    static inline MulticastEvent<> OnShowTutorialCongratulatoryText;
    static inline MulticastEvent<> OnCheckingDailyRewards;
    static inline MulticastEvent<> OnCheckingForUpdate;
    static inline MulticastEvent<bool, bool> OnChangeInteractionGameplay;
    static inline MulticastEvent<const Callback&, const std::string&> OnMainScreenOutroCalled;
    // True is a press and false a release. InputHandler reports the release first when both fall
    // in one frame, so a quick tap can arrive as false, then true; do not read the last value as
    // whether the finger is still down.
    static inline MulticastEvent<bool> OnAnyInput;
    static inline MulticastEvent<bool> OnShowAppPromotion;
    static inline MulticastEvent<bool> OnShowSocialPromotion;
    // signingInFrom is set before this is raised. The callback takes the outcome, true for signed
    // in.
    static inline MulticastEvent<const std::function<void(bool)>&> OnSignInStarted;
    static inline MulticastEvent<> OnSignOutStarted;
    static inline MulticastEvent<> OnCheckProgressStarted;
    static inline MulticastEvent<Rectangle, int> OnAddChallengeCoins;
    static inline MulticastEvent<> OnResetChallengeCoins;
    static inline MulticastEvent<bool> OnShowChallengeCoinsUI;
    static inline MulticastEvent<Rectangle, const Callback&> OnTransferChallengeCoins;
    // Keeps its handlers through Clear.
    static inline MulticastEvent<> OnClearSelectedLetter;
    static inline MulticastEvent<ChallengeState> OnChallengeStateChanged;
    static inline MulticastEvent<bool> OnPauseChallengeTimer;
    // The raise stores the language nowhere, so a component created later has to get the current
    // one from another source.
    static inline MulticastEvent<Tormelin::Localization::LanguageType> OnLanguageChanged;
    static inline MulticastEvent<bool> OnShowLetterRevealFeature;
    // Raised only by the SendAFEvent form that takes values; the form without them has its own
    // list below.
    static inline MulticastEvent<const std::string&, const TextParameters&> OnAFEventLogged;
    // Keeps its handlers through Clear while the list above loses its own, so the two need
    // different subscription handling.
    static inline MulticastEvent<const std::string&> OnAFEventLoggedNoParams;
    // IsAppsFlyerSDKInitialized is already true when this is raised.
    static inline MulticastEvent<> OnAppsFlyerSDKInitialized;

    static void ChangeState(GameStates state);
    static void DoChangeStreak(int startValue, int endValue, Rectangle from,
                               const std::function<void(int current, bool finished)>& progress);
    static void DoShowStreakEffect();
    static void UpdateStreakValue(int value);
    static void BreakStreak();
    static void DoFadeInOut(const Callback& onCovered);
    static void HighlightGrid(bool on);
    // Call once per finished round, since each call adds one to GameplayCount.
    static void FinishGameplay();
    static void CompleteGameLoad();
    static void PlayButtonClicked();
    static void UpdateTutorialStep();
    static void HideTutorialHint();
    static void ChangePopupScreen(const std::string& popupId);
    static void CloseHintOverlay();
    static void UnlockExtraWord();
    // Returning from this call does not mean the ad is over; put whatever must wait for it in
    // afterAd.
    static void ShowInterstitial(const Callback& afterAd, const std::string& placement);
    static void StartInterstitialTimer(bool forceStart);
    static void StartRewardedTimer();
    static void ChangeInternetState(bool connected);
    static void DisableHudButtons(const Keys& keys, bool shown);
    static void ChangePageTitle(const std::string& title);
    static void ChangeHudSortingOrder(bool onTop);
    static void ChangeHudButtonsInteractions(const Keys& keys, bool interactable);
    static void FirebaseInitialized();
    // Call with false for a logout. Pair it with ChangeSignInState where IsSignedIn has to follow,
    // since neither calls the other.
    static void FirebaseLoginSuccessful(bool loggedIn);
    static void SavingData();
    static void ChangeSignInState(bool signedIn);
    static void ShowToast(const std::string& message);
    static void ShowCoolDownToast(Tools::Timer* timer, const std::string& message);
    static void RemoveAds();
    static void ShowAdBuffer(bool show, const std::string& message);
    static void ShowHideLoading(bool show, const std::string& message);
    // values: dialog name, title, message, first button label, optional second button label.
    static void ShowGenericPopup(const std::vector<std::string>& values, const std::vector<Callback>& buttonActions);
    static void UpdateDownloadProgress(const std::string& packName, float progress);
    static void RemoteDataFetched();
    static void ProgressFetched();
    static void RetryFailedAssets();
    static void RefreshPowerups();
    // The three analytics forms report a name of 40 characters or more, then raise it anyway.
    static void LogAnalyticsEvent(const std::string& eventName, const TextParameters& parameters);
    // The pointer is passed through untested and the hub takes no ownership of what it points to.
    static void LogAnalyticsEvent(const std::string& eventName, const platform::AnalyticsParameter* parameter);
    static void LogAnalyticsEvent(const std::string& eventName);
    static void PNSPopupInteracted();
    static void SwitchToActiveChapterBackground();
    static void SwitchBackground(const std::string& chapterKey, const std::string& backgroundTemplate);
    static void ChangeMusicState();
    static void ResetProgress();
    static void ShowCongratulatoryText(int streak);
    static void ShowTutorialCongratulatoryText();
    static void CheckDailyRewards();
    static void CheckForUpdate();
    static void ChangeInteractionGameplayBtns(bool enable, bool onScreenShow);
    static void MainScreenOutroStart(const Callback& onOutroEnd, const std::string& targetScreenId);
    static void RegisterAnyInput(bool fingerDown);
    static void ShowAppPromotion(bool show);
    static void ShowSocialPromotion(bool show);
    // The outcome arrives through onResult, if a handler calls it; this call itself returns
    // nothing.
    static void StartSignIn(StateSignInFrom from, const std::function<void(bool signedIn)>& onResult);
    static void StartSignOut();
    static void StartCheckingProgress();
    static void AddChallengeCoins(Rectangle from, int coins);
    static void ResetChallengeCoins();
    static void ShowChallengeCoinsUI(bool show);
    static void TransferChallengeCoins(Rectangle to, const Callback& onTransferred);
    static void ClearSelectedLetters();
    static void ChangeChallengeState(ChallengeState state);
    static void PauseChallengeTimer(bool pause);
    static void ChangeLanguage(Tormelin::Localization::LanguageType language);
    static void ShowLetterRevealFeature(bool show);
    static void SendAFEvent(const std::string& eventName, const TextParameters& values);
    static void SendAFEvent(const std::string& eventName);
    static void InitializeAppsFlyerSDK();

    // Opens "no_internet" through the popup manager; raises no event.
    static void ShowNoInternetPopup();
    // Installs the popup manager's opener; it is used while its owner lives.
    static void SetPopupOpener(engine::LifetimeToken owner, PopupOpener opener);
    // Drops the handlers of every event but the five that outlive the game scene.
    static void Clear();
};

} // namespace PTQ
