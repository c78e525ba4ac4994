/*
 * Signs the player in to the backend, signs out with a wipe of local progress, and deletes the
 * backend account. Game events and the installed deletion hook lead into it, and results go out
 * through GameEvents, FirebaseUserData and the stored callback. Each backend request that expects
 * an answer is given a time limit, so a silent backend ends in a timeout handler. A deletion runs
 * as a routine that watches a status field, which the replies write, and may prove the player
 * again before a second try.
 */
#include "game/online/FirebaseAuthService.h"
#include <utility>
#include <fmt/format.h>
#include "engine/core/KeepFirstCopy.h"
#include "engine/core/NextFrame.h"
#include "engine/core/OnceReply.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WaitWhile.h"
#include "game/core/Debugger.h"
#include "game/core/EventValues.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/monetization/AdMediationHandler.h"
#include "game/online/FirebaseUserData.h"
#include "game/online/UserAccountDeletion.h"
#include "platform/backend/BackendServices.h"

namespace PTQ {

namespace {

using AuthResult = platform::AuthClient::Result;

constexpr std::string_view kSplashScene = "Splash";
// The constant is in milliseconds and the replies take seconds; dividing by 1000.0 keeps the
// fraction, so 2500 would give 2.5.
constexpr double kAuthLimitSeconds = static_cast<double>(GameConstants::firebaseAuthTimeout) / 1000.0;

// What every sign-in event reports: where the sign-in came from and which kind of player it is.
GameEvents::TextParameters SignInParameters() {
    GameEvents::TextParameters parameters;
    parameters.Set("coming_from", std::string(ToString(GameConstants::signingInFrom)));
    parameters.Set("user_type", std::string(EventValues::GetUserType()));
    return parameters;
}

} // namespace

std::string FirebaseAuthService::Tagged(std::string_view line) {
    return fmt::format("{} {}", TAG, line);
}

void FirebaseAuthService::LogSignInFailed(std::string reason) {
    GameEvents::TextParameters parameters = SignInParameters();
    parameters.Set("reason", std::move(reason));
    GameEvents::LogAnalyticsEvent("sign_in_failed", parameters);
}

void FirebaseAuthService::Awake() {
    isFirebaseAuthenticating = false;
    if (!engine::KeepFirstCopy(instance, *this)) {
        return;
    }
    AddHandlers();
    UserAccountDeletion::Install(Token(), [this](UserAccountDeletion::Reply reply) { DeleteUserAccount(std::move(reply)); });
    // The hub drops its handlers when the game scene ends; the next splash puts them back.
    sceneLoadedListener = engine::SceneManager::AddSceneLoadedListener(Token(), [this](engine::Scene& scene) {
        if (scene.Name() == kSplashScene) {
            AddHandlers();
        }
    });
    OnInitialized();
    // Called by hand in case the backend became ready before the handler was added. If it is not
    // ready yet, the call does nothing and the event does the work later.
    OnFirebaseInitialized();
}

void FirebaseAuthService::OnDestroy() {
    // A second copy left Awake before adding anything, so it has nothing to take off and must not
    // clear the kept instance.
    if (instance != this) {
        return;
    }
    RemoveHandlers();
    if (sceneLoadedListener) {
        engine::SceneManager::RemoveSceneLoadedListener(*sceneLoadedListener);
    }
    instance = nullptr;
}

// Taken off first, so a splash that loads while the handlers are still on answers once.
void FirebaseAuthService::AddHandlers() {
    RemoveHandlers();
    GameEvents::OnSignInStateChanged.Add(this, &FirebaseAuthService::OnSignInStateChanged);
    GameEvents::OnFirebaseInitialized.Add(this, &FirebaseAuthService::OnFirebaseInitialized);
    GameEvents::OnSignInStarted.Add(this, &FirebaseAuthService::SignIn);
    GameEvents::OnSignOutStarted.Add(this, &FirebaseAuthService::SignOut);
}

void FirebaseAuthService::RemoveHandlers() {
    GameEvents::OnSignInStateChanged.Remove(this, &FirebaseAuthService::OnSignInStateChanged);
    GameEvents::OnFirebaseInitialized.Remove(this, &FirebaseAuthService::OnFirebaseInitialized);
    GameEvents::OnSignInStarted.Remove(this, &FirebaseAuthService::SignIn);
    GameEvents::OnSignOutStarted.Remove(this, &FirebaseAuthService::SignOut);
}

void FirebaseAuthService::OnFirebaseInitialized() {
    // Until this has passed, firebaseAuth is null, so the methods that use it check it first.
    if (GameConstants::isFirebaseInitialized) {
        firebaseAuth = platform::BackendServices::Auth();
    }
}

void FirebaseAuthService::SignIn(const std::function<void(bool)>&) {
    Debugger::Log(Tagged(fmt::format("signing in from {}", ToString(GameConstants::signingInFrom))));
    // Reports the start and no more; the backend's part begins in SignInToBackend, which needs a
    // server auth code.
    GameEvents::LogAnalyticsEvent("sign_in_started", SignInParameters());
}

void FirebaseAuthService::SignOut() {
    Debugger::Log(Tagged("signing out"));
    // Raised first, while the user data, the preferences and the progress are still in place; the
    // wipe follows below.
    GameEvents::ChangeSignInState(false);
    if (AdMediationHandler* ads = AdMediationHandler::Instance()) {
        ads->StopRewardedTimer();
    }
    if (firebaseAuth != nullptr) {
        firebaseAuth->SignOut();
    }
    Preferences::SetHasDataSynced(false);
    Preferences::SetIsTutorialCompleted(false);
    Preferences::SetHasAutoLoginEnabled(false);
    FirebaseUserData::Reset();
    GameController* controller = GameController::Instance();
    if (controller != nullptr) {
        // The gift's level number comes from the controller, so it is read before DeleteEverything
        // resets the progress.
        Preferences::ResetMysteryGift(controller->GetMysteryGiftLevelNum());
    }
    // The local wipe does not depend on the backend: it also runs when firebaseAuth is null.
    Preferences::DeleteAll();
    if (controller != nullptr) {
        controller->DeleteEverything();
    } else {
        Debugger::LogError(Tagged("no gameplay controller to reset the progress of"));
    }
    GameEvents::SwitchToActiveChapterBackground();
}

void FirebaseAuthService::SignInToBackend(const std::string& serverAuthCode) {
    // True while a sign-in is under way. Each way out clears it: no backend, no answer in time,
    // failure and success. A new exit must do so too.
    isFirebaseAuthenticating = true;
    if (firebaseAuth == nullptr) {
        Debugger::LogError(Tagged("the backend is not ready; signed in to the games service only"));
        isFirebaseAuthenticating = false;
        return;
    }
    Debugger::Log(Tagged("signing in to the backend"));
    // The first handler takes the backend's answer; the second runs when none came within the
    // limit.
    const engine::OnceReply<const AuthResult&> reply(
        *this, kAuthLimitSeconds, [this](const AuthResult& result) { OnBackendSignIn(result); },
        [this] {
            Debugger::Log(Tagged("the backend gave no answer in time"));
            isFirebaseAuthenticating = false;
        });
    firebaseAuth->SignInWithServerAuthCode(serverAuthCode, Token(), reply);
}

void FirebaseAuthService::OnBackendSignIn(const AuthResult& result) {
    if (!result.Succeeded()) {
        Debugger::LogError(Tagged(result.status == AuthResult::Status::Cancelled
                                      ? "the backend sign-in was cancelled"
                                      : fmt::format("the backend sign-in failed: {}", result.error)));
        isFirebaseAuthenticating = false;
        // Written before the sign-in state event, so its listeners already read the player as
        // logged out.
        FirebaseUserData::isLoggedIn = false;
        GameEvents::ChangeSignInState(false);
        LogSignInFailed("firebaseAuthFailed");
        return;
    }
    Debugger::Log(Tagged("signed in to the backend"));
    // The id and the logged-in mark are set before the success event, so its listeners can use
    // them. The authenticating flag is still true at that point and is cleared after the event.
    FirebaseUserData::userID = result.userId;
    FirebaseUserData::isLoggedIn = true;
    GameEvents::FirebaseLoginSuccessful(true);
    isFirebaseAuthenticating = false;
    GameEvents::LogAnalyticsEvent("sign_in_success", SignInParameters());
}

engine::Routine FirebaseAuthService::CheckLogin(std::function<void(bool)>, bool) {
    co_await engine::NextFrame();
}

void FirebaseAuthService::DeleteUserAccount(std::function<void(bool)> callback) {
    // Ends the routine of an earlier request, which would otherwise wake on the shared status and
    // answer through the new callback.
    StopRoutine(deletion);
    deleteActionCallback = std::move(callback);
    // Gives each request its own single retry.
    deleteRetried = false;
    TryDeleteUser();
}

void FirebaseAuthService::TryDeleteUser() {
    // Must be set before the routine starts. On the second try the field still holds Failed from
    // the first, and the new routine would take that for its own answer.
    deleteActionStatus = DeleteActionStatus::Waiting;
    if (firebaseAuth == nullptr || !firebaseAuth->HasCurrentUser()) {
        Debugger::LogError(Tagged("no backend account is signed in to delete"));
        // Answered at once, with no routine started, since there is no reply to wait for.
        FinishDeletion(false);
        return;
    }
    // Started before the request is sent. That order is harmless, as the routine waits on the
    // status and not on the call.
    deletion = StartRoutine(ReAuthenticateAfterFailedDelete());
    Debugger::Log(Tagged("deleting the backend account"));
    const engine::OnceReply<const AuthResult&> reply(
        *this, kAuthLimitSeconds, [this](const AuthResult& result) { OnUserDeleted(result); },
        [this] {
            Debugger::LogError(Tagged("the backend did not answer the deletion in time"));
            deleteActionStatus = DeleteActionStatus::Failed;
        });
    firebaseAuth->DeleteUser(Token(), reply);
}

// Records the outcome and leaves the decision to the waiting routine, which alone knows whether a
// retry is left.
void FirebaseAuthService::OnUserDeleted(const AuthResult& result) {
    if (result.Succeeded()) {
        Debugger::Log(Tagged("the backend account is deleted"));
        deleteActionStatus = DeleteActionStatus::Succeeded;
        return;
    }
    Debugger::LogError(Tagged(result.status == AuthResult::Status::Cancelled
                                  ? "the deletion was cancelled"
                                  : fmt::format("the deletion failed: {}", result.error)));
    deleteActionStatus = DeleteActionStatus::Failed;
}

// One retry, after proving the player again: the usual refusal is that the login is too old.
engine::Routine FirebaseAuthService::ReAuthenticateAfterFailedDelete() {
    co_await engine::WaitWhile([this] { return deleteActionStatus == DeleteActionStatus::Waiting; });
    if (deleteActionStatus == DeleteActionStatus::Succeeded) {
        FinishDeletion(true);
        co_return;
    }
    // A first failure finds this false and goes on to prove the player. A second, after the retry,
    // finds it true and reports failure, so one request sends at most two deletions.
    if (deleteRetried) {
        FinishDeletion(false);
        co_return;
    }
    // Set before the call, because the answer can come inside it: ReAuthenticateFirebase calls
    // back at once when nobody is signed in. Set afterwards, it would overwrite that answer and
    // the wait below would not end.
    reAuthenticationStatus = ReAuthenticationStatus::Waiting;
    ReAuthenticate([this](ReAuthenticationStatus status) { reAuthenticationStatus = status; });
    co_await engine::WaitWhile([this] { return reAuthenticationStatus == ReAuthenticationStatus::Waiting; });
    if (reAuthenticationStatus != ReAuthenticationStatus::Succeeded) {
        Debugger::LogError(Tagged("the player could not be proved again; the account stays"));
        FinishDeletion(false);
        co_return;
    }
    deleteRetried = true;
    // Starts a new routine for the second try; this one ends here and leaves the final answer to
    // it.
    TryDeleteUser();
}

void FirebaseAuthService::FinishDeletion(bool deleted) {
    // Moved out and cleared before it is called, so the request is answered once and the callback
    // may itself ask for a new deletion without losing the new callback.
    std::function<void(bool)> callback = std::move(deleteActionCallback);
    deleteActionCallback = nullptr;
    if (callback) {
        callback(deleted);
    }
}

// The callback is called on each path, with Failed when nobody is signed in or no answer comes in
// time; a caller waiting on the status depends on that. Both handlers hold their own copy, since
// they run after this method has returned.
void FirebaseAuthService::ReAuthenticateFirebase(const std::string& serverAuthCode, ReAuthenticationCallback callback) {
    if (firebaseAuth == nullptr || !firebaseAuth->HasCurrentUser()) {
        Debugger::LogError(Tagged("no backend account is signed in to prove again"));
        callback(ReAuthenticationStatus::Failed);
        return;
    }
    const engine::OnceReply<const AuthResult&> reply(
        *this, kAuthLimitSeconds,
        [callback](const AuthResult& result) {
            if (!result.Succeeded()) {
                Debugger::LogError(Tagged(fmt::format("the backend did not prove the player again: {}", result.error)));
            }
            // A cancelled proof counts as Failed too, as anything but success does.
            callback(result.Succeeded() ? ReAuthenticationStatus::Succeeded : ReAuthenticationStatus::Failed);
        },
        [callback] {
            Debugger::LogError(Tagged("the backend did not answer the proof in time"));
            callback(ReAuthenticationStatus::Failed);
        });
    firebaseAuth->Reauthenticate(serverAuthCode, Token(), reply);
}

} // namespace PTQ
