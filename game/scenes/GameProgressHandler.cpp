/*
 * Settles whose progress the device plays with and leads on to the tutorial or the game. A request
 * on the event hub runs CheckProgress; offline it goes straight to NotSignedIn, while online a
 * routine waits for the sign-in and may fetch the cloud record, whose answer splits into found,
 * new user or failed. Endings that pass through StartingUp wait for open popups and, on a fresh
 * start, for the update check and daily reward; the others go on directly. The online check turns
 * shouldSave off and its endings turn it on again, some only through StartGameplay or the Tutorial
 * state.
 */
#include "game/scenes/GameProgressHandler.h"
#include <string>
#include "engine/core/Log.h"
#include "game/core/EventValues.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/core/SystemTimeHandler.h"
#include "game/gameplay/GameController.h"
#include "game/localization/LocalizationHandler.h"
#include "game/online/FirebaseAuthService.h"
#include "game/online/FirebaseDBManager.h"
#include "game/online/FirebaseUserData.h"
#include "game/scenes/StartUpCalls.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "platform/backend/AnalyticsParameter.h"

namespace PTQ {

namespace {

std::string Tagged(std::string_view line) {
    return std::string(GameProgressHandler::TAG) + std::string(line);
}

std::string ComingFrom() {
    return std::string(ToString(GameConstants::signingInFrom));
}

std::string Localized(std::string_view key) {
    return Tormelin::Localization::LocalizationHandler::GetLocalizedString(std::string(key));
}

// Without a sign-in service this is false, so the wait that polls it ends at once.
bool BackendSignInRunning() {
    const FirebaseAuthService* signIn = FirebaseAuthService::Instance();
    return signIn != nullptr && signIn->IsFirebaseAuthenticating();
}

bool AnyPopupActive() {
    const PopupManager* popups = PopupManager::Instance();
    return popups != nullptr && popups->IsAnyPopupActive();
}

} // namespace

void GameProgressHandler::Awake() {
    GameEvents::OnCheckProgressStarted.Add(this, &GameProgressHandler::CheckProgress);
}

void GameProgressHandler::OnDestroy() {
    GameEvents::OnCheckProgressStarted.Remove(this, &GameProgressHandler::CheckProgress);
}

void GameProgressHandler::CheckProgress() {
    // A wipe happens in the middle of a check, so hearing its request would start a second check
    // inside the first.
    if (wipingAnotherAccount) {
        return;
    }
    engine::Log::Info(Tagged(":Initialize:") + ComingFrom());
    if (!Preferences::HasAdConsentGiven()) {
        engine::Log::Info(Tagged(":Initialize:IsConsentPending:TRUE"));
        // This run ends here; the check moves on only when it is requested again with the consent
        // given.
        GameEvents::ChangeState(GameStates::Consent);
        return;
    }
    engine::Log::Info(Tagged(":Initialize:ConsentApproved:") +
                      (GameConstants::IsSignedIn ? "SIGNED IN" : "NOT SIGNED IN"));
    // Offline, even a signed-in player takes the NotSignedIn path and plays on with the local
    // progress. Nothing is fetched and shouldSave stays as it was.
    if (GameConstants::IsInternetConnected) {
        StartRoutine(WaitAndCheckRegisteredUser());
    } else {
        NotSignedIn();
    }
}

engine::Routine GameProgressHandler::WaitAndCheckRegisteredUser() {
    GameEvents::ShowHideLoading(true, "");
    // The sign-in service ends a backend sign-in within its own limit.
    co_await engine::WaitWhile(BackendSignInRunning);
    // Holds back saving until it is known whose progress stays. It is switched off after the wait,
    // so a slow sign-in does not block saving meanwhile.
    GameConstants::shouldSave = false;
    const platform::AnalyticsParameter comingFrom("coming_from", ComingFrom());
    GameEvents::LogAnalyticsEvent("checking_progress_started", &comingFrom);
    if (GameConstants::IsSignedIn && FirebaseUserData::isLoggedIn) {
        FetchUserProgress();
    } else {
        NotSignedIn();
    }
}

void GameProgressHandler::NotSignedIn() {
    engine::Log::Info(Tagged(":NotSignedIn"));
    GameEvents::ShowHideLoading(false, "");
    ShowPendingAchievements();
    GameEvents::LogAnalyticsEvent("checking_progress_failed", {{"user_type", std::string(EventValues::GetUserType())},
                                                               {"reason", std::string(EventValues::NOT_SIGNED_IN)},
                                                               {"coming_from", ComingFrom()}});
    if (Preferences::IsTutorialCompleted()) {
        FinishCheck();
        return;
    }
    // StartingUp logs the game start itself; the tutorial is entered without that routine, so the
    // event is logged here.
    LogGameStartEvent();
    GameEvents::ChangeState(GameStates::Tutorial);
}

void GameProgressHandler::FetchUserProgress() {
    engine::Log::Info(Tagged(":FetchUserProgress:"));
    FirebaseDBManager* cloud = FirebaseDBManager::Instance();
    if (cloud == nullptr) {
        engine::Log::Error(Tagged(" no cloud record to read"));
        // OnUserCheckFailed searches for the word "timeout", so a missing cloud manager is handled
        // like a slow connection, and the loading view is still taken down.
        OnProgressFetched(std::nullopt, std::string("timeout"));
        return;
    }
    const engine::LifetimeToken alive = Token();
    cloud->FetchUserProgressData(
        [this, alive](const std::optional<nlohmann::json>& data, const std::optional<std::string>& error) {
            // The answer can come after this component has gone, so the copied token is tested
            // before any member is touched.
            if (alive.Alive()) {
                OnProgressFetched(data, error);
            }
        });
}

void GameProgressHandler::OnProgressFetched(const std::optional<nlohmann::json>& data,
                                            const std::optional<std::string>& error) {
    engine::Log::Info(Tagged(":FetchUserProgress:error:") + error.value_or(""));
    // An empty error text counts as success. No error and no record means that the account has
    // nothing stored, which leads to the new-user path.
    if (error && !error->empty()) {
        engine::Log::Info(Tagged(":FirebaseFetchingUserProgress failed error:") + *error);
        OnUserCheckFailed(*error);
        return;
    }
    engine::Log::Info(Tagged(":data is null or not:") + (data ? "False" : "True"));
    // 2 when a record came back, 1 when the account has none. A failed fetch has returned above
    // and leaves the earlier value alone.
    GameConstants::isExistingUser = data ? 2 : 1;
    engine::Log::Info(Tagged(data ? ":Existing User with progress" : ":New User"));
    GameEvents::LogAnalyticsEvent("checking_progress_success",
                                  {{"coming_from", ComingFrom()}, {"user_type", std::string(EventValues::GetUserType())}});
    if (data) {
        OnProgressFoundSuccess(*data);
    } else {
        OnNewUserCreated();
    }
}

// Chooses between the cloud record and the local progress. A device that is unlinked, or was just
// wiped, takes the record directly if its tutorial is unfinished; otherwise the player is shown
// both. A device already linked to this account keeps its local progress on the first sync and
// takes the cloud record on later ones.
void GameProgressHandler::OnProgressFoundSuccess(const nlohmann::json& record) {
    engine::Log::Info(Tagged(":OnProgressFoundSuccess"));
    GameEvents::ShowHideLoading(false, "");
    if (WipeIfAnotherAccount() || Preferences::FirebaseUserID().empty()) {
        if (!Preferences::IsTutorialCompleted()) {
            RestoreOnUnlinkedDevice(record);
            return;
        }
        engine::Log::Info(Tagged(":ShowingChoice:"));
        GameController* controller = GameController::Instance();
        const std::optional<nlohmann::ordered_json> local =
            controller != nullptr ? controller->GetCurrentData(true) : std::nullopt;
        // The page gets the local progress at index 0 and the cloud record at index 1. With no
        // local data an empty object fills the first place, so the positions hold.
        UIData choice = UIData{std::vector<std::any>{local ? nlohmann::json(*local) : nlohmann::json::object(), record}};
        ScreenManager* screens = ScreenManager::Instance();
        if (screens != nullptr && screens->FindScreen(ScreenIDs::restoreProgressScreen) != nullptr) {
            screens->Show(ScreenIDs::restoreProgressScreen, std::move(choice));
        } else {
            engine::Log::Error(Tagged(" no restore_progress page: the local progress stays"));
        }
        // Started while the choice may still be open: the routine itself waits until
        // isRestoreProgressChoicePending is false before it enters the game.
        StartRoutine(StartingUp());
        return;
    }
    const bool tutorialCompleted = Preferences::IsTutorialCompleted();
    engine::Log::Info(Tagged(":FirebaseUserID:") + Preferences::FirebaseUserID() +
                      ":tutorialCompleted:" + (tutorialCompleted ? "True" : "False"));
    Preferences::SetIsTutorialCompleted(true);
    // Read before the flag is set, because the old value decides. With false the check ends and
    // the record is not applied; with true ApplyData takes the record over.
    const bool syncedBefore = Preferences::HasDataSynced();
    Preferences::SetHasDataSynced(true);
    GameConstants::shouldSave = true;
    ShowPendingAchievements();
    if (!syncedBefore) {
        FinishCheck();
        return;
    }
    if (GameController* controller = GameController::Instance()) {
        controller->ApplyData(record);
    }
    StartRoutine(StartingUp());
}

// Links the device to the account and takes over the cloud record without asking. The record is
// applied as soon as the popup has been requested, not when its button is pressed; the button only
// enters the game. StartingUp is not run here, so neither the update check nor the daily reward is
// waited for.
void GameProgressHandler::RestoreOnUnlinkedDevice(const nlohmann::json& record) {
    Preferences::SetFirebaseUserID(FirebaseUserData::userID.value_or(""));
    Preferences::SetHasDataSynced(true);
    const engine::LifetimeToken alive = Token();
    GameEvents::ShowGenericPopup({"progress_restored", Localized("progress_restore_title"),
                                  Localized("progress_restore_body"), Localized("btn_continue")},
                                 {[this, alive] {
                                     if (alive.Alive()) {
                                         LogGameStartEvent();
                                         StartGameplay();
                                     }
                                 }});
    GameConstants::shouldSave = true;
    if (GameController* controller = GameController::Instance()) {
        controller->ApplyData(record);
    }
    ShowPendingAchievements();
}

void GameProgressHandler::OnNewUserCreated() {
    engine::Log::Info(Tagged(":OnNewUserCreated"));
    // Must come before the new id is stored. With "A" linked and "B" signed in the progress of "A"
    // is wiped; had "B" been stored first, both ids would match and the progress would stay.
    WipeIfAnotherAccount();
    Preferences::SetFirebaseUserID(FirebaseUserData::userID.value_or(""));
    GameConstants::shouldSave = true;
    LogGameStartEvent();
    GameEvents::ProgressFetched();
    GameEvents::ShowHideLoading(false, "");
    ShowPendingAchievements();
    if (Preferences::IsTutorialCompleted()) {
        StartGameplay();
    } else {
        GameEvents::ChangeState(GameStates::Tutorial);
    }
}

// A device linked to one account that finds another signed in keeps nothing of the first: its
// progress would otherwise go up into the new account's record.
bool GameProgressHandler::WipeIfAnotherAccount() {
    const std::string linked = Preferences::FirebaseUserID();
    // An unlinked device or a missing user id gives nothing to compare, so the local progress is
    // kept. Only two known and different ids lead to a wipe.
    if (linked.empty() || !FirebaseUserData::userID || *FirebaseUserData::userID == linked) {
        return false;
    }
    engine::Log::Warning(Tagged(":AnotherAccount: the local progress of the linked account is wiped"));
    Preferences::SetHasDataSynced(false);
    Preferences::SetIsTutorialCompleted(false);
    GameController* controller = GameController::Instance();
    // The gift reset needs the level number from the controller, so it is read before
    // DeleteEverything runs.
    if (controller != nullptr) {
        Preferences::ResetMysteryGift(controller->GetMysteryGiftLevelNum());
    }
    Preferences::DeleteAll();
    Preferences::DeleteKey(Preferences::MAX_STREAK_NUM);
    Preferences::DeleteKey(Preferences::LEVEL_OF_MAX_STREAK);
    Preferences::DeleteKey(Preferences::CHALLENGE_DB_DATA);
    if (controller != nullptr) {
        // Covers only requests raised while DeleteEverything is running; one put off until after
        // it returns would be heard as a normal check.
        wipingAnotherAccount = true;
        controller->DeleteEverything();
        wipingAnotherAccount = false;
    }
    return true;
}

// Falls back to the local progress after a failed fetch. With the tutorial finished the game goes
// on either way, but a sign-in that was not automatic also loses its login, while an automatic one
// keeps it. With the tutorial unfinished, an automatic sign-in drops the login and enters the
// tutorial; any other stays where it is and only gets saving back.
void GameProgressHandler::OnUserCheckFailed(const std::string& error) {
    engine::Log::Info(Tagged(":OnUserCheckFailed:") + error);
    GameEvents::ShowHideLoading(false, "");
    GameEvents::LogAnalyticsEvent("checking_progress_failed", {{"user_type", std::string(EventValues::GetUserType())},
                                                               {"reason", error},
                                                               {"coming_from", ComingFrom()}});
    const bool tutorialCompleted = Preferences::IsTutorialCompleted();
    if (GameConstants::signingInFrom != StateSignInFrom::Auto) {
        // A substring match, so a longer message that contains "timeout" counts too. Other errors
        // are logged and reported without a popup.
        if (error.find("timeout") != std::string::npos) {
            if (GameConstants::IsInternetConnected) {
                GameEvents::ShowGenericPopup({"weak_internet", Localized("weak_connection_title"),
                                              Localized("weak_connection_msg"), Localized("btn_okay")},
                                             {GameEvents::Callback{}});
            } else {
                GameConstants::HasInternet();
            }
        }
        if (tutorialCompleted) {
            ClearLogin();
            FinishCheck();
        } else {
            // Nothing else ends this check, and saving was switched off while it waited.
            GameConstants::shouldSave = true;
        }
    } else if (tutorialCompleted) {
        FinishCheck();
    } else {
        ClearLogin();
        LogGameStartEvent();
        GameEvents::ChangeState(GameStates::Tutorial);
    }
    ShowPendingAchievements();
}

// Storing an empty id also unlinks the device. On the next sign-in WipeIfAnotherAccount then finds
// nothing to compare and spares the local progress, and a found record goes through the unlinked
// branch of OnProgressFoundSuccess.
void GameProgressHandler::ClearLogin() {
    Preferences::SetFirebaseUserID("");
    Preferences::SetHasAutoLoginEnabled(false);
    FirebaseUserData::Reset();
    GameEvents::ChangeSignInState(false);
}

void GameProgressHandler::FinishCheck() {
    GameEvents::ProgressFetched();
    StartRoutine(StartingUp());
}

// Every end of a check but the restore choice, which settles the pending view itself.
void GameProgressHandler::ShowPendingAchievements() {
    const bool pending = GameConstants::isAchievementsShowPending;
    // Cleared even when nobody is signed in, so the request is dropped rather than carried over to
    // a later sign-in.
    GameConstants::isAchievementsShowPending = false;
    if (pending && GameConstants::IsSignedIn) {
        StartUpCalls::ShowAchievementsUI();
    }
}

engine::Routine GameProgressHandler::StartingUp() {
    LogGameStartEvent();
    // Taken before the first wait, because StartGameplay or the Tutorial state can clear
    // isStartingUp while this routine is suspended.
    const bool longForm = GameConstants::isStartingUp;
    engine::Log::Info(Tagged(":StartingUp:") + (longForm ? "True" : "False"));
    co_await engine::WaitWhile(AnyPopupActive);
    co_await engine::WaitWhile([] { return GameConstants::isGenericPopupActive; });
    if (longForm) {
        engine::Log::Info(Tagged(":[StartingUp]:restoreProgressPending:") +
                          (GameConstants::isRestoreProgressChoicePending ? "True" : "False"));
    }
    co_await engine::WaitWhile([] { return GameConstants::isRestoreProgressChoicePending; });
    if (longForm) {
        engine::Log::Info(Tagged(":[StartingUp]: continuing"));
        // Set before the request, so a listener that answers at once and clears it is not
        // overwritten. The routine goes on only when the flag has been cleared.
        GameConstants::checkingUpdate = true;
        SoundHandler::PlayMusic(SoundType::BG_MUSIC, false);
        GameEvents::CheckForUpdate();
        co_await engine::WaitWhile([] { return GameConstants::checkingUpdate; });
        engine::Log::Info(Tagged(":[StartingUp]: CheckUpdateFinished"));
        // Lowered before the request for the same reason: raising it afterwards is what lets the
        // routine continue, even if that happens within the call.
        GameConstants::isDailyRewardFinished = false;
        GameEvents::CheckDailyRewards();
        co_await engine::WaitWhile([] { return !GameConstants::isDailyRewardFinished; });
        engine::Log::Info(Tagged(":[StartingUp]: CheckDailyReward Finished"));
    }
    StartGameplay();
}

void GameProgressHandler::StartGameplay() {
    // Tested before the flag is cleared below, so a second call in the same scene run does not
    // send the event again. After the tutorial it is not sent either, as that state has already
    // ended the start-up.
    if (GameConstants::isStartingUp && GameConstants::IsAppsFlyerSDKInitialized) {
        GameEvents::SendAFEvent("game_start");
    }
    GameConstants::isStartingUp = false;
    GameConstants::shouldSave = true;
    SoundHandler::PlayMusic(SoundType::BG_MUSIC, false);
    engine::Log::Info("StartGameplayCalled");
    GameEvents::ChangeState(GameStates::Game);
    StartUpCalls::ShowMain();
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->HideShowHud(true);
    }
    GameEvents::StartInterstitialTimer(false);
    StartUpCalls::InitIAP();
}

// StartingUp calls this for the paths that use it; the paths that enter the game or the tutorial
// without that routine call it themselves, so a path must not do both.
void GameProgressHandler::LogGameStartEvent() {
    GameEvents::LogAnalyticsEvent("game_start", {{"internet_status", std::string(EventValues::GetOnlineStatus())},
                                                 {"user_type", std::string(EventValues::GetUserType())},
                                                 {"sign_in_state", std::string(EventValues::GetSignInState())},
                                                 {"hour_of_day", std::to_string(SystemTimeHandler::HourOfDay())},
                                                 {"day_name", SystemTimeHandler::DayOfWeek()}});
}

} // namespace PTQ
