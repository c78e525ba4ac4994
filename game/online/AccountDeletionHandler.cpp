/*
 * Runs a deletion as two waits in a row, each a routine polling a status that a service callback
 * sets. StartAccountDeleteProcess resets both statuses, starts the first wait and asks the
 * database to remove the record; only success there starts the second wait and the account
 * request. Attempt numbers tie each reply to the run that asked for it. Success and failure alike
 * finish in EndDeletion, which lifts the holds taken at the start.
 */
#include "game/online/AccountDeletionHandler.h"
#include <string>
#include <fmt/format.h>
#include "engine/core/WaitWhile.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/AppSleepHandler.h"
#include "game/core/Debugger.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameplayTexts.h"
#include "game/online/FirebaseDBManager.h"
#include "game/online/UserAccountDeletion.h"
#include "game/ui/BannerService.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"

namespace PTQ {

namespace {

std::string Tagged(std::string_view line) {
    return fmt::format("{} {}", AccountDeletionHandler::TAG, line);
}

AccountDeletionHandler::DeleteStatus StatusOf(bool succeeded) {
    return succeeded ? AccountDeletionHandler::DeleteStatus::Succeeded : AccountDeletionHandler::DeleteStatus::Failed;
}

void RequestBanner() {
    BannerService::SetBannerVisibility(true);
}

// With no manager the popup is only logged as missing, so the callers still go on to EndDeletion.
void ShowPopup(std::string_view id) {
    PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr) {
        Debugger::LogError(Tagged(fmt::format("no popup manager to show {}", id)));
        return;
    }
    popups->Show(id);
}

// Saved at once: a run that ends before the next pause must not bring the account back.
void DeleteEverySetting() {
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (store == nullptr) {
        Debugger::LogError(Tagged("no settings store to clear"));
        return;
    }
    store->DeleteAll();
    store->Save();
}

} // namespace

void AccountDeletionHandler::Awake() {
    instance = this;
}

// A scene that ends mid-way must not leave the cloud upload held or the screen awake.
void AccountDeletionHandler::OnDestroy() {
    if (deleting) {
        EndDeletion();
    }
    // A newer handler may already have taken the pointer in its Awake, so only the current holder
    // clears it.
    if (instance == this) {
        instance = nullptr;
    }
}

void AccountDeletionHandler::StartAccountDeleteProcess() {
    if (deleting) {
        Debugger::Log(Tagged("a deletion is already running"));
        return;
    }
    deleting = true;
    // Grows with each accepted start, so a late reply tagged 1 no longer matches once attempt 2 is
    // running.
    const int attempt = ++attempts;
    // Reset before the wait starts: a Failed left over from the last run would end the new wait at
    // once.
    firebaseProgressDeleteStatus = DeleteStatus::Waiting;
    firebaseAuthProfileDeleteStatus = DeleteStatus::Waiting;
    GameConstants::isAccountDeletionRunning = true;
    AppSleepHandler::ShouldNotSleep();
    GameEvents::ShowHideLoading(true, GameplayTexts::Localized("delete_player_loading_msg"));
    // The wait is set up before the request, so the missing-database branch below only has to
    // report a failure and return; this routine then does the cleaning up.
    StartRoutine(DeleteProgressData(attempt));
    // The token is tested first, since IsAwaited reads members and must not run once the component
    // is gone.
    const auto removed = [this, alive = Token(), attempt](bool success) {
        if (alive.Alive() && IsAwaited(attempt, firebaseProgressDeleteStatus)) {
            firebaseProgressDeleteStatus = StatusOf(success);
        }
    };
    FirebaseDBManager* database = FirebaseDBManager::Instance();
    if (database == nullptr) {
        Debugger::LogError(Tagged("no cloud database manager to remove the record"));
        removed(false);
        return;
    }
    Debugger::Log(Tagged("removing the cloud record"));
    database->RemoveUserData(removed);
}

engine::Routine AccountDeletionHandler::DeleteProgressData(int attempt) {
    co_await engine::WaitWhile([this] { return firebaseProgressDeleteStatus == DeleteStatus::Waiting; });
    if (firebaseProgressDeleteStatus == DeleteStatus::Failed) {
        OnProgressDeleteFailed();
        co_return;
    }
    Debugger::Log(Tagged("the cloud record is gone; deleting the account"));
    firebaseAuthProfileDeleteStatus = DeleteStatus::Waiting;
    StartRoutine(DeleteAuthProfile());
    DeleteUserAccount(attempt);
}

// The reply may come after this handler is destroyed or the run is over, so the lambda carries its
// own token and attempt and checks both before it writes the status.
void AccountDeletionHandler::DeleteUserAccount(int attempt) {
    UserAccountDeletion::DeleteUserAccount([this, alive = Token(), attempt](bool deleted) {
        if (!alive.Alive()) {
            return;
        }
        if (!IsAwaited(attempt, firebaseAuthProfileDeleteStatus)) {
            Debugger::Log(Tagged("a later answer of the account deletion is ignored"));
            return;
        }
        firebaseAuthProfileDeleteStatus = StatusOf(deleted);
    });
}

// Hides the loading screen for both outcomes, which is why neither handler called below does so.
engine::Routine AccountDeletionHandler::DeleteAuthProfile() {
    co_await engine::WaitWhile([this] { return firebaseAuthProfileDeleteStatus == DeleteStatus::Waiting; });
    GameEvents::ShowHideLoading(false, "");
    if (firebaseAuthProfileDeleteStatus == DeleteStatus::Succeeded) {
        OnAuthProfileDeleted();
    } else {
        OnAuthProfileDeleteFailed();
    }
}

void AccountDeletionHandler::OnProgressDeleteFailed() {
    Debugger::Log(Tagged("the cloud record could not be removed; the account stays"));
    RequestBanner();
    GameEvents::ShowHideLoading(false, "");
    // Offline no popup opens; the loading screen is already hidden and the deletion simply ends.
    if (GameConstants::HasInternet()) {
        RequestBanner();
        ShowPopup(PopupIDs::deleteAccountFailedPopup);
    }
    EndDeletion();
}

// The sign-out resets the progress; with IsAccountDeleting it does not start the check again.
void AccountDeletionHandler::OnAuthProfileDeleted() {
    Debugger::Log(Tagged("the account is deleted"));
    // Raised before StartSignOut so that the sign-out already sees it. EndDeletion does not lower
    // it again.
    GameConstants::IsAccountDeleting = true;
    RequestBanner();
    ShowPopup(PopupIDs::deleteAccountSuccessPopup);
    GameEvents::StartSignOut();
    // Comes after the sign-out, so settings written during that call are cleared as well.
    DeleteEverySetting();
    EndDeletion();
}

void AccountDeletionHandler::OnAuthProfileDeleteFailed() {
    Debugger::Log(Tagged("the account could not be deleted"));
    if (GameConstants::HasInternet()) {
        RequestBanner();
        ShowPopup(PopupIDs::deleteAccountFailedPopup);
    }
    EndDeletion();
}

// Gives back what StartAccountDeleteProcess took: the running flag, its global twin and the hold
// on sleep. The loading screen is not touched here.
void AccountDeletionHandler::EndDeletion() {
    deleting = false;
    GameConstants::isAccountDeletionRunning = false;
    AppSleepHandler::ShouldSleep();
}

// With attempts at 2, a reply tagged 1 fails the second test. A second reply of attempt 2 fails
// the third, because the first one already moved the status off Waiting.
bool AccountDeletionHandler::IsAwaited(int attempt, DeleteStatus status) const {
    return deleting && attempt == attempts && status == DeleteStatus::Waiting;
}

} // namespace PTQ
