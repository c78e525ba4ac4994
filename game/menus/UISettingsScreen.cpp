/*
 * Drives the settings page: stores the switches, starts signing in and out, and hands the other
 * entries to popups or managers. The sign-in look is drawn in one place from the global signed-in
 * flag, and showing the page, a sign-in event or a language change just asks for it to be drawn
 * again. Signing in locks its button, waits a moment under the loading overlay and ends in a
 * callback; signing out goes through a popup whose answer confirms or cancels. Callbacks that
 * capture the page test its token first, as they can arrive after it is gone.
 */
#include "game/menus/UISettingsScreen.h"
#include <any>
#include <string>
#include <vector>
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Debugger.h"
#include "game/core/EventValues.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameplayTexts.h"
#include "game/monetization/IAPManager.h"
#include "game/monetization/MobileToolsManager.h"
#include "game/online/FirebaseUserData.h"
#include "game/ui/HudKeys.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/ToggleSlider.h"
#include "platform/backend/AnalyticsParameter.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[Settings]";
// The overlay shows a moment before the sign-in starts, so the player sees it was heard.
constexpr float kSignInDelaySeconds = 0.5f;

const char* OnOff(bool on) { return on ? "True" : "False"; }

// Logs the missing manager itself, so a caller has just the null to test.
PopupManager* Popups() {
    PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr) {
        Debugger::LogError(fmt::format("{} there is no popup manager", kTag));
    }
    return popups;
}

void OpenPopup(std::string_view id) {
    if (PopupManager* popups = Popups()) {
        popups->Show(id);
    }
}

// Who the player is, as the sign-out analytics report it.
GameEvents::TextParameters PlayerParameters() {
    GameEvents::TextParameters parameters;
    parameters.Set("user_type", std::string(EventValues::GetUserType()));
    parameters.Set("sign_in_state", std::string(EventValues::GetSignInState()));
    return parameters;
}

} // namespace

void UISettingsScreen::Start() {
    Screen::Start();
    Debugger::Log(fmt::format("isSoundOn:{}", OnOff(Preferences::IsSoundOn())));
    Debugger::Log(fmt::format("isMusicOn:{}", OnOff(Preferences::IsMusicOn())));
    if (musicToggle != nullptr) {
        musicToggle->SetToggle(Preferences::IsMusicOn(), false);
        // Set after the stored state is in. A handler that listened earlier could write the
        // preference back and log a switch the player never touched.
        musicToggle->OnValueChanged = [this, alive = Token()](bool isOn) {
            if (alive.Alive()) {
                OnMusicToggled(isOn);
            }
        };
    }
    if (soundToggle != nullptr) {
        soundToggle->SetToggle(Preferences::IsSoundOn(), false);
        soundToggle->OnValueChanged = [this, alive = Token()](bool isOn) {
            if (alive.Alive()) {
                OnSoundToggled(isOn);
            }
        };
    }
    SetupSignInIcon();
    RefreshSignInState();
}

void UISettingsScreen::OnEnable() {
    // Follows the object's enabling, while the sign-in listener follows showing and hiding. The
    // two pairs must stay matched separately.
    GameEvents::OnLanguageChanged.Add(this, &UISettingsScreen::OnLanguageChanged);
}

void UISettingsScreen::OnDisable() {
    GameEvents::OnLanguageChanged.Remove(this, &UISettingsScreen::OnLanguageChanged);
}

void UISettingsScreen::Show(bool back, bool immediate, const UIData& data) {
    Screen::Show(back, immediate, data);
    GameEvents::DisableHudButtons({HudKeys::kSettings, HudKeys::kAchievements, HudKeys::kChapter, HudKeys::kTitle}, false);
    GameEvents::DisableHudButtons({HudKeys::kBack}, true);
    GameEvents::ChangeHudButtonsInteractions({HudKeys::kBack, HudKeys::kCoins}, true);
    // A confirmed sign-out or a successful sign-in leaves the button disabled when the page hides,
    // so showing the page is what enables it again.
    SetSignInInteractable(true);
    // Taking the listener off first keeps it registered once, even if the page is shown twice
    // without hiding between.
    GameEvents::OnSignInStateChanged.Remove(this, &UISettingsScreen::OnSignInStateChanged);
    GameEvents::OnSignInStateChanged.Add(this, &UISettingsScreen::OnSignInStateChanged);
    SetupSignInIcon();
    RefreshSignInState();
    const GameController* controller = GameController::Instance();
    // The level the player is on, for the analytics: 11 completed gives 12, and no controller
    // gives 0 + 1 = 1. It is worked out here alone, so it holds until the next show.
    currentLevelNumber = (controller != nullptr ? controller->LastCompletedLevelNumber() : 0) + 1;
}

void UISettingsScreen::OnHiding() {
    Screen::OnHiding();
    GameEvents::OnSignInStateChanged.Remove(this, &UISettingsScreen::OnSignInStateChanged);
}

void UISettingsScreen::OnLanguageChanged(Tormelin::Localization::LanguageType) {
    // A page not on show can skip this, because Show redraws the texts in the language then in
    // force.
    if (screenActive) {
        RefreshSignInState();
    }
}

// Ignores the value it is handed and redraws from GameConstants::IsSignedIn, so that flag must be
// up to date before the event is raised.
void UISettingsScreen::OnSignInStateChanged(bool) {
    RefreshSignInState();
}

// --- Switches ---

void UISettingsScreen::OnMusicToggled(bool isOn) {
    // Stored before the event goes out: the event carries no value, so a listener that reads the
    // preference must find the new one.
    Preferences::SetIsMusicOn(isOn);
    GameEvents::ChangeMusicState();
    const platform::AnalyticsParameter levelNumber("level_num", currentLevelNumber);
    GameEvents::LogAnalyticsEvent(isOn ? "music_turned_on" : "music_turned_off", &levelNumber);
}

void UISettingsScreen::OnSoundToggled(bool isOn) {
    // Unlike the music switch this raises no state event; storing the preference is all it does to
    // the sound.
    Preferences::SetIsSoundOn(isOn);
    const platform::AnalyticsParameter levelNumber("level_num", currentLevelNumber);
    GameEvents::LogAnalyticsEvent(isOn ? "sfx_turned_on" : "sfx_turned_off", &levelNumber);
}

// --- Sign-in state ---

void UISettingsScreen::SetupSignInIcon() {
    if (signInIconsContainer == nullptr) {
        return;
    }
    // Cleared first, so that without a matching child, or with one that has no Graphic, it stays
    // null and the tinting in RefreshSignInState is skipped.
    signInIcon = nullptr;
    for (engine::GameObject* icon : signInIconsContainer->Children()) {
        const bool isSignInIcon = icon->Name() == kSignInIconName;
        icon->SetActive(isSignInIcon);
        if (isSignInIcon) {
            signInIcon = icon->GetComponent<engine::Graphic>();
        }
    }
}

// Draws everything that depends on being signed in from the one flag, and changes nothing but the
// widgets. It can therefore run at any time and as often as needed; a widget the page lacks is
// passed over.
void UISettingsScreen::RefreshSignInState() {
    const bool signedIn = GameConstants::IsSignedIn;
    Debugger::Log(fmt::format("isGPGSLoggedIn:{}", OnOff(signedIn)));
    // The look follows what the button offers, not the state: a signed-in player sees the sign-out
    // colour, text and gradient.
    const engine::Color tint = signedIn ? colorSignOutText : colorSignInText;
    if (txtSignInBtn != nullptr) {
        txtSignInBtn->SetText(GameplayTexts::Localized(signedIn ? "btn_settings_signout" : "btn_settings_signin"));
        txtSignInBtn->SetColor(tint);
    }
    if (signInIcon != nullptr) {
        signInIcon->SetColor(tint);
    }
    if (imgSignIn != nullptr) {
        imgSignIn->SetGradient(signedIn ? signOutSprite : signInSprite);
    }
    if (txtID != nullptr) {
        // Sets the text only. A missing id is filled in as empty, and whether the line is visible
        // is left to OnDeleteAccountClicked and OnShowUserID.
        txtID->SetText(signedIn ? GameplayTexts::Fill("options_user_id", FirebaseUserData::userID.value_or("")) : "");
    }
    if (btnDeleteAccount != nullptr) {
        btnDeleteAccount->gameObject().SetActive(signedIn);
    }
    if (goSocialCheckMark != nullptr) {
        goSocialCheckMark->SetActive(signedIn);
    }
}

void UISettingsScreen::SetSignInInteractable(bool interactable) {
    if (btnSignIn != nullptr) {
        btnSignIn->SetInteractable(interactable);
    }
}

// --- Signing in and out ---

void UISettingsScreen::OnSignInClicked() {
    if (!GameConstants::HasInternet()) {
        return;
    }
    // Locked before either path starts, so a second tap can't open another popup or start another
    // sign-in. CancelSignout and a failed sign-in unlock it; otherwise the next Show does.
    SetSignInInteractable(false);
    if (GameConstants::IsSignedIn) {
        if (PopupManager* popups = Popups()) {
            // The popup's first argument says whether the player backed out, so true leads to
            // CancelSignout and false to ConfirmSignOut.
            popups->Show(PopupIDs::signOutPopup, std::nullopt, [this, alive = Token()](bool cancelled, const UIData&) {
                if (!alive.Alive()) {
                    return;
                }
                if (cancelled) {
                    CancelSignout();
                } else {
                    ConfirmSignOut();
                }
            });
        }
        GameEvents::LogAnalyticsEvent("settings_signout_clicked", PlayerParameters());
        return;
    }
    const platform::AnalyticsParameter levelNumber("level_num", currentLevelNumber);
    GameEvents::LogAnalyticsEvent("settings_signin_clicked", &levelNumber);
    GameEvents::ShowHideLoading(true, GameplayTexts::Localized("msg_signing_in"));
    // Drops an attempt still in its wait, so that one tap's routine can't start a sign-in beside
    // another's.
    StopRoutine(signingIn);
    signingIn = StartRoutine(SignInAfterWait());
}

engine::Routine UISettingsScreen::SignInAfterWait() {
    co_await engine::WaitForSeconds(kSignInDelaySeconds);
    Debugger::Log("signIn From UI Setting Screen");
    // The result comes through the callback, not through this routine, which ends as soon as the
    // sign-in has been started.
    GameEvents::StartSignIn(StateSignInFrom::Settings, [this, alive = Token()](bool signedIn) {
        if (alive.Alive()) {
            OnSignInFinished(signedIn);
        }
    });
}

// On success the progress check decides which page comes next, so nothing of the menus stays up.
void UISettingsScreen::OnSignInFinished(bool signedIn) {
    if (signedIn) {
        GameEvents::StartCheckingProgress();
        if (ScreenManager* screens = ScreenManager::Instance()) {
            screens->HideScreen(ScreenIDs::mainScreenID);
            screens->HideShowHud(false);
            screens->HideScreen(id);
        }
        return;
    }
    // The failure path undoes what OnSignInClicked did, overlay first and then the button, before
    // the popup tells the player. The player can then try again from the same page.
    GameEvents::ShowHideLoading(false, "");
    SetSignInInteractable(true);
    GameEvents::ShowGenericPopup({"sign_in_failed", GameplayTexts::Localized("title_signin_failed"),
                                  GameplayTexts::Localized("msg_signin_failed"), GameplayTexts::Localized("btn_okay")},
                                 {GameEvents::Callback{}});
}

// Hides the page without looking at how the sign-out ends. Hiding also drops the sign-in listener,
// so the page picks up the new state when it is next shown.
void UISettingsScreen::ConfirmSignOut() {
    GameEvents::LogAnalyticsEvent("settings_signout_confirmed");
    GameEvents::StartSignOut();
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->HideScreen(id);
    }
}

// The player is still signed in, so nothing needs redrawing; the button locked by OnSignInClicked
// just has to work again.
void UISettingsScreen::CancelSignout() {
    GameEvents::LogAnalyticsEvent("settings_signout_cancelled");
    SetSignInInteractable(true);
}

// --- Other entries ---

void UISettingsScreen::OnLanguageBtnClicked() {
    OpenPopup(PopupIDs::languageSelectPopup);
}

void UISettingsScreen::OnHowToPlayBtnClicked() {
    OpenPopup(PopupIDs::howtoplayPopupID);
    // The click is logged whether or not the popup opened, as OpenPopup reports nothing back.
    const platform::AnalyticsParameter levelNumber("level_num", currentLevelNumber);
    GameEvents::LogAnalyticsEvent("settings_howtoplay_clicked", &levelNumber);
}

void UISettingsScreen::OnSupportBtnClicked() {
    OpenPopup(PopupIDs::supportPopup);
    GameEvents::LogAnalyticsEvent("settings_support_clicked");
}

void UISettingsScreen::RestoreBtnClicked() {
    if (!GameConstants::HasInternet()) {
        return;
    }
    GameEvents::TextParameters parameters;
    parameters.Set("sign_in_state", std::string(EventValues::GetSignInState()));
    parameters.Set("user_type", std::string(EventValues::GetUserType()));
    GameEvents::LogAnalyticsEvent("settings_restorepurchase_started", parameters);
    MobileTools::IAPManager* purchases = MobileTools::IAPManager::Instance();
    if (purchases == nullptr) {
        // A missing purchase manager counts as a failed restore, so it gets the same log entry,
        // analytics event and popup as a failure reported by the manager.
        OnRestoreFinished(false, "");
        return;
    }
    purchases->RestorePurchases([this, life = Token()](bool success, const std::string& message) {
        if (life.Alive()) {
            OnRestoreFinished(success, message);
        }
    });
}

// The outcome is logged before the popup is looked up, so it is recorded even when there is no way
// to show it. The message goes to the debug log alone; the player reads the localized texts.
void UISettingsScreen::OnRestoreFinished(bool success, const std::string& message) {
    Debugger::Log(fmt::format("{} restore finished: {} {}", kTag, OnOff(success), message));
    GameEvents::LogAnalyticsEvent(success ? "settings_restorepurchase_success" : "settings_restorepurchase_failed");
    PopupManager* popups = Popups();
    if (popups == nullptr) {
        return;
    }
    if (!popups->HasPopup(PopupIDs::restorePurchasePopup)) {
        Debugger::Log(fmt::format("{} no {} popup yet to tell the restore's result", kTag, PopupIDs::restorePurchasePopup));
        return;
    }
    // The texts go by position: title, message, an empty third and the button label. Leaving out
    // the empty one would move the label from fourth place to third.
    const std::vector<std::any> texts{
        GameplayTexts::Localized(success ? "txt_restoresuccess_title" : "txt_restorefailed_title"),
        GameplayTexts::Localized(success ? "txt_restoresuccess_msg" : "txt_restorefailed_msg"), std::string(),
        GameplayTexts::Localized("btn_okay")};
    popups->Show(PopupIDs::restorePurchasePopup, UIData(texts));
}

void UISettingsScreen::OnDeleteAccountClicked() {
    PopupManager* popups = Popups();
    if (popups == nullptr) {
        return;
    }
    // Checked before the id line is hidden. The popup gives that line back when it closes, so
    // hiding it with no popup to open would leave it hidden.
    if (!popups->HasPopup(PopupIDs::deleteAccountPopup)) {
        Debugger::LogError(fmt::format("{} there is no {} popup", kTag, PopupIDs::deleteAccountPopup));
        return;
    }
    if (txtID != nullptr) {
        txtID->gameObject().SetActive(false);
    }
    popups->Show(PopupIDs::deleteAccountPopup);
}

// Undoes the hiding in OnDeleteAccountClicked. The text needs no refill, because
// RefreshSignInState sets it whether or not the line is visible.
void UISettingsScreen::OnShowUserID() {
    if (txtID != nullptr) {
        txtID->gameObject().SetActive(true);
    }
}

void UISettingsScreen::CopyIDToClipboard() {
    // Without a user id the clipboard keeps what it had, rather than being overwritten with an
    // empty text.
    if (FirebaseUserData::userID) {
        engine::Device::SetClipboard(*FirebaseUserData::userID);
    }
}

// The pages open through the mobile-tools manager, which notes the return from them.
void UISettingsScreen::OnPrivacyPolicyClicked() {
    if (MobileTools::MobileToolsManager* tools = MobileTools::MobileToolsManager::Instance()) {
        tools->OpenPrivacyPolicy(true);
    } else {
        engine::Log::Error("[Settings] no mobile-tools manager to open the privacy policy");
    }
}

void UISettingsScreen::OnTermsOfServicesClicked() {
    if (MobileTools::MobileToolsManager* tools = MobileTools::MobileToolsManager::Instance()) {
        tools->OpenTermsofServices(true);
    } else {
        engine::Log::Error("[Settings] no mobile-tools manager to open the terms of service");
    }
}

#ifdef GLYPHSTEAD_DEVTOOLS
void UISettingsScreen::OnCheatBtnClicked() {
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->Back();
    }
}
#endif

} // namespace PTQ
