/*
 * Turns a back press into a popup close, a page change or nothing, according to the game's state.
 * The device key is polled in Update and passes the tutorial, popup and home checks of
 * OnSystemBackPressed before it joins the HUD button in OnBackButtonPressed. That method applies
 * the checks common to both, logs the press and routes by the current page, leaving a level in
 * play to LeaveLevelInPlay. The order of the checks decides which of several open things a press
 * acts on.
 */
#include "game/menus/UIBackButtonHandler.h"
#include <any>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/core/Debugger.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/menus/LevelNumbers.h"
#include "game/menus/UIHudBar.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/HudKeys.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "platform/backend/AnalyticsParameter.h"

namespace PTQ {

namespace {

// The level list opens on the chapter the level was picked from.
UIData SelectedChapter() {
    // With no pack selected the list stays empty, and the level page is opened without a chapter.
    std::vector<std::any> data;
    if (GameConstants::selectedPack) {
        data.emplace_back(*GameConstants::selectedPack);
    }
    return data;
}

void LogLevelNumber(const std::string& eventName) {
    const platform::AnalyticsParameter level("level_num", LevelNumbers::InPlay());
    GameEvents::LogAnalyticsEvent(eventName, &level);
}

} // namespace

void UIBackButtonHandler::Start() {
    // Without a HUD bar or its back button nothing is wired here.
    engine::Button* button =
        hudBar != nullptr && hudBar->btnBack != nullptr ? hudBar->btnBack->gameObject().GetComponent<engine::Button>() : nullptr;
    if (button != nullptr) {
        button->onClick.AddListener(Token(), [this] { OnBackButtonPressed(); });
    }
}

void UIBackButtonHandler::Update() {
    if (engine::Input::ConsumeBack()) {
        OnSystemBackPressed();
    }
}

// Popups come first: with one open the press is spent, whether or not the top one closes on back.
void UIBackButtonHandler::OnSystemBackPressed() {
    Debugger::Log("[BACK]:OnSystemBackPressed");
    ScreenManager* screens = ScreenManager::Instance();
    // Until the tutorial is completed a press goes straight to the home handling; popups and the
    // page shown are not looked at.
    if (!Preferences::IsTutorialCompleted()) {
        if (screens != nullptr) {
            screens->HandleBackOnHome();
        }
        return;
    }
    // While this flag is set the press is dropped before the popup manager is asked to close
    // something.
    if (GameConstants::isGenericPopupActive) {
        return;
    }
    if (PopupManager* popups = PopupManager::Instance(); popups != nullptr && popups->CloseActivePopup(false)) {
        return;
    }
    // Home is settled before OnBackButtonPressed, which has no branch for it: its fallback would
    // just show the main page again.
    if (screens != nullptr && screens->IsScreenActive(ScreenIDs::mainScreenID)) {
        screens->HandleBackOnHome();
        return;
    }
    OnBackButtonPressed();
}

void UIBackButtonHandler::OnBackButtonPressed() {
    Debugger::Log("[BACK]:OnBackButtonClicked");
    // This holds for the device key too: when the HUD back button is not active, the key does
    // nothing on the pages routed here. A word being formed or an active powerup also blocks
    // leaving.
    if (hudBar == nullptr || !hudBar->IsButtonActive(HudKeys::kBack) || GameConstants::isWordForming ||
        GameConstants::isPowerupActive) {
        return;
    }
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr) {
        return;
    }
    // Asked before the page, because the download popup lies over a page whose own route must not
    // be taken.
    if (IsAssetDownloadOpen()) {
        BackFromAssetDownload();
        return;
    }

    // Taken once, before anything is shown, so the log names the page being left and the
    // comparisons below all test that same page.
    const std::string current = screens->CurrentScreenId();
    GameEvents::TextParameters parameters;
    parameters.Set("screen_name", current);
    if (GameConstants::isChallengeModeActive) {
        parameters.Set("challenge_id", LevelNumbers::ActiveChallengeId());
    } else {
        parameters.Set("level_num", LevelNumbers::Next());
    }
    GameEvents::LogAnalyticsEvent("back_pressed", parameters);

    if (current == ScreenIDs::storeScreenID) {
        // The store can be opened from different pages, so it goes back to the last one instead of
        // a fixed target.
        const std::string previous = screens->LastScreenId();
        if (previous == ScreenIDs::gameScreenID) {
            GameEvents::DisableHudButtons({HudKeys::kTitle}, true);
        }
        GameEvents::ChangeHudButtonsInteractions({HudKeys::kCoins}, false);
        screens->Show(previous);
    } else if (current == ScreenIDs::levelScreenID) {
        screens->Show(ScreenIDs::chapterScreenID);
    } else if (current == ScreenIDs::levelCompletedScreenID) {
        // A replayed level returns to the level list of its chapter, a regular one to the main
        // page; each logs its own event.
        if (GameConstants::isReplayingLevel) {
            GameEvents::ShowAppPromotion(false);
            GameEvents::ShowSocialPromotion(false);
            screens->Show(ScreenIDs::levelScreenID, SelectedChapter());
            LogLevelNumber("replay_end_screen_back_pressed");
        } else {
            screens->Show(ScreenIDs::mainScreenID);
            LogLevelNumber("regular_end_screen_back_pressed");
        }
    } else if (current == ScreenIDs::challengeCompleteScreenID) {
        GameEvents::ShowChallengeCoinsUI(false);
        screens->Show(ScreenIDs::mainScreenID);
        SoundHandler::PlayMusic(SoundType::BG_MUSIC, true);
    } else if (current == ScreenIDs::gameScreenID) {
        LeaveLevelInPlay();
    } else if (current == ScreenIDs::restoreProgressScreen) {
        // Back does not leave this page, though the press has already been logged above.
        return;
    } else {
        // The fallback for each page without a branch of its own: go to the main page.
        GameEvents::ChangeHudButtonsInteractions({HudKeys::kBack}, false);
        screens->Show(ScreenIDs::mainScreenID);
    }
}

bool UIBackButtonHandler::IsAssetDownloadOpen() {
    const PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr) {
        return false;
    }
    for (const Popup* popup : popups->ActivePopups()) {
        // The whole open list is searched, so the download is found even when it is not the last
        // popup in it.
        if (popups->IdOf(*popup) == PopupIDs::assetProgressPopup) {
            return true;
        }
    }
    return false;
}

// The HUD shows only its back button over the download; going back leaves for home.
void UIBackButtonHandler::BackFromAssetDownload() {
    // Both managers are used without a check because the caller has made them: IsAssetDownloadOpen
    // is false without a popup manager, and OnBackButtonPressed returns early without a screen
    // manager.
    PopupManager::Instance()->CloseActivePopup(true);
    ScreenManager::Instance()->Show(ScreenIDs::mainScreenID);
    GameEvents::DisableHudButtons({HudKeys::kAchievements, HudKeys::kCoins, HudKeys::kChapter, HudKeys::kSettings}, true);
    GameEvents::DisableHudButtons({HudKeys::kBack}, false);
    GameEvents::LogAnalyticsEvent("back_pressed", {{"screen_name", std::string(PopupIDs::assetProgressPopup)}});
}

// The interstitial is only asked for; the page changes at once.
void UIBackButtonHandler::LeaveLevelInPlay() {
    // Set before the branches, so whatever the calls below trigger already sees the level as quit
    // midway.
    GameConstants::IsMidLevelQuit = true;
    ScreenManager* screens = ScreenManager::Instance();
    // A challenge is not left here: its timer is paused and the quit popup opened, while page and
    // streak stay as they are. The other two branches change the page and break the streak at
    // once.
    if (GameConstants::isChallengeModeActive) {
        GameEvents::PauseChallengeTimer(true);
        if (PopupManager* popups = PopupManager::Instance()) {
            popups->Show(PopupIDs::challengeQuitPopup);
        }
    } else if (GameConstants::isReplayingFromLevelSelect) {
        // Replays and regular levels have separate switches for the interstitial; with the switch
        // off the page changes without asking for an ad.
        if (GameConstants::interstitialData.replayBack) {
            GameEvents::ShowInterstitial(GameEvents::Callback{}, "replay_gameplay_finished");
        }
        screens->Show(ScreenIDs::levelScreenID, SelectedChapter());
        GameEvents::BreakStreak();
    } else {
        if (GameConstants::interstitialData.regularGameplayBack) {
            GameEvents::ShowInterstitial(GameEvents::Callback{}, "gameplay_back");
        }
        screens->Show(ScreenIDs::mainScreenID);
        GameEvents::BreakStreak();
    }
    // Reached from all three branches, so in a challenge the event records that the quit popup was
    // asked for, not that the player left. It comes in addition to the "back_pressed" event logged
    // by the caller.
    const platform::AnalyticsParameter parameter =
        GameConstants::isChallengeModeActive
            ? platform::AnalyticsParameter("challenge_id", LevelNumbers::ActiveChallengeId())
            : platform::AnalyticsParameter("level_num", std::to_string(LevelNumbers::InPlay()));
    GameEvents::LogAnalyticsEvent("back_pressed_gameplay", &parameter);
}

} // namespace PTQ
