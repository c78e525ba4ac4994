/*
 * Signs the player in to the games service, then exchanges that login for a server code that opens
 * the backend account. The caller's answer speaks of the games service alone: OnGPGSigningSuccess
 * reports true without waiting for the backend, while OnServerAuthCode carries the code on.
 * Re-authentication takes the same two steps with a fresh code and answers with a status. The
 * inherited isFirebaseAuthenticating is raised before the code is requested and lowered here when
 * no code comes.
 */
#include "game/online/GPGSignInService.h"
#include "engine/core/OnceReply.h"
#include "game/core/Debugger.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "platform/games/GamesClient.h"

namespace PTQ {

namespace {

constexpr double kGamesServiceLimitSeconds = 5.0;

} // namespace

void GPGSignInService::OnInitialized() {
    // Only reported: the later calls fetch the client again and handle its absence themselves.
    if (platform::GamesClient::Current() == nullptr) {
        Debugger::LogError(Tagged("there is no games service; every sign-in will fail"));
        return;
    }
    Debugger::Log(Tagged("the games service signs the player in"));
}

void GPGSignInService::SignIn(const std::function<void(bool)>& callback) {
    FirebaseAuthService::SignIn(callback);
    GPGSPerformSignIn(callback);
}

void GPGSignInService::GPGSPerformSignIn(const std::function<void(bool)>& callback) {
    platform::GamesClient* games = platform::GamesClient::Current();
    if (games == nullptr) {
        Debugger::LogError(Tagged("there is no games service to sign in with"));
        OnGPGSigningFailed(callback);
        return;
    }
    const engine::OnceReply<bool> reply(
        *this, kGamesServiceLimitSeconds,
        [this, callback](bool signedIn) {
            if (signedIn) {
                OnGPGSigningSuccess(callback);
            } else {
                OnGPGSigningFailed(callback);
            }
        },
        [this, callback] {
            Debugger::Log(Tagged("the games service gave no answer in time"));
            OnGPGSigningFailed(callback);
        });
    games->Authenticate(Token(), reply);
}

// The preference and the sign-in event are settled before the callback, so a caller that looks at
// either from inside it finds the failed state. The callback may be empty.
void GPGSignInService::OnGPGSigningFailed(const std::function<void(bool)>& callback) {
    Debugger::Log(Tagged("the games service did not sign the player in"));
    Preferences::SetHasAutoLoginEnabled(false);
    GameEvents::ChangeSignInState(false);
    if (callback) {
        callback(false);
    }
    LogSignInFailed("Authentication failed.");
}

void GPGSignInService::OnGPGSigningSuccess(const std::function<void(bool)>& callback) {
    Debugger::Log(Tagged("signed in to the games service"));
    Preferences::SetHasAutoLoginEnabled(true);
    OnFirebaseInitialized();
    // Set before the caller hears of the success, so the start-up check waits for the backend.
    isFirebaseAuthenticating = true;
    // Fetched again instead of carried over from the login request, because the service may have
    // gone away while the answer was pending.
    if (platform::GamesClient* games = platform::GamesClient::Current()) {
        const engine::OnceReply<const std::string&> reply(
            *this, kGamesServiceLimitSeconds, [this](const std::string& code) { OnServerAuthCode(code); },
            [this] {
                Debugger::Log(Tagged("the games service gave no server code in time"));
                isFirebaseAuthenticating = false;
            });
        // An ordinary sign-in passes false; the places that need a fresh code pass true.
        games->RequestServerSideAccess(false, Token(), reply);
    } else {
        Debugger::LogError(Tagged("the games service went away before giving a server code"));
        isFirebaseAuthenticating = false;
    }
    // Reached with or without a code request, since the login to the games service already stands.
    if (callback) {
        callback(true);
    }
}

void GPGSignInService::OnServerAuthCode(const std::string& code) {
    if (code.empty()) {
        Debugger::Log(Tagged("the games service gave no server code; signed in without the backend"));
        // No backend sign-in follows to end the wait, so the flag is lowered here; otherwise the
        // start-up check would be held until the 5 s limit.
        isFirebaseAuthenticating = false;
        return;
    }
    // Raised before the backend has answered, so listeners cannot take this event as proof of a
    // backend login.
    GameEvents::ChangeSignInState(true);
    SignInToBackend(code);
}

void GPGSignInService::SignOut() {
    // The base class wipes the account and progress first, so listeners to the event find the
    // signed-out state.
    FirebaseAuthService::SignOut();
    GameEvents::ChangeSignInState(false);
}

// Signed out of the game: a games service that gives no fresh code has lost its access, so the
// next launch does not try to sign in by itself.
void GPGSignInService::OnSignInStateChanged(bool state) {
    if (state) {
        return;
    }
    platform::GamesClient* games = platform::GamesClient::Current();
    if (games == nullptr) {
        Preferences::SetHasAutoLoginEnabled(false);
        return;
    }
    // Has no time limit, unlike the sign-in requests: without an answer the automatic sign-in
    // preference stays as it is.
    games->RequestServerSideAccess(true, Token(), [](const std::string& code) {
        if (code.empty()) {
            Debugger::Log(Tagged("the games service has lost its access; no automatic sign-in"));
            Preferences::SetHasAutoLoginEnabled(false);
        }
    });
}

// The games service signs the player in again and gives a fresh code, which proves the player
// to the backend; nothing but the games service is asked of the player.
void GPGSignInService::ReAuthenticate(ReAuthenticationCallback callback) {
    // The callback must hold a function, as it is called untested. The failing branches answer
    // Failed once; on success it is handed on without being called here.
    platform::GamesClient* games = platform::GamesClient::Current();
    if (games == nullptr) {
        Debugger::LogError(Tagged("there is no games service to prove the player with"));
        callback(ReAuthenticationStatus::Failed);
        return;
    }
    const engine::OnceReply<bool> reply(
        *this, kGamesServiceLimitSeconds,
        [this, callback](bool signedIn) {
            if (!signedIn) {
                Debugger::LogError(Tagged("the games service did not sign the player in again"));
                callback(ReAuthenticationStatus::Failed);
                return;
            }
            OnReAuthenticationSignIn(callback);
        },
        [callback] {
            Debugger::LogError(Tagged("the games service gave no answer in time"));
            callback(ReAuthenticationStatus::Failed);
        });
    games->Authenticate(Token(), reply);
}

void GPGSignInService::OnReAuthenticationSignIn(ReAuthenticationCallback callback) {
    platform::GamesClient* games = platform::GamesClient::Current();
    if (games == nullptr) {
        callback(ReAuthenticationStatus::Failed);
        return;
    }
    // This limit starts anew after the login step, so the two waits can add up to 5 + 5 = 10 s
    // before the backend is asked.
    const engine::OnceReply<const std::string&> reply(
        *this, kGamesServiceLimitSeconds,
        [this, callback](const std::string& code) {
            if (code.empty()) {
                Debugger::LogError(Tagged("the games service gave no fresh code"));
                callback(ReAuthenticationStatus::Failed);
                return;
            }
            ReAuthenticateFirebase(code, callback);
        },
        [callback] {
            Debugger::LogError(Tagged("the games service gave no fresh code in time"));
            callback(ReAuthenticationStatus::Failed);
        });
    games->RequestServerSideAccess(true, Token(), reply);
}

} // namespace PTQ
