/*
 * Runs the player's sign-in as a chain of callbacks: the games service signs in, gives a server
 * code, and the backend signs in with that code. The hub's events start it, and the outcome goes
 * back through the caller's callback, the hub's sign-in state and analytics. The caller is
 * answered after the first stage, while isFirebaseAuthenticating tells others that the backend is
 * still at work. Each backend wait has a numbered step and a timeout routine, and whichever of
 * answer and timeout comes first ends the step. Signing out takes a separate path that wipes local
 * progress and preferences.
 */
#include "game/online/SignInStandIn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "platform/backend/BackendServices.h"
#include "platform/games/GamesClient.h"
#include "game/core/Debugger.h"
#include "game/core/EventValues.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/online/FirebaseUserData.h"

namespace PTQ {

namespace {

constexpr std::string_view kSplashScene = "Splash";

std::string Tagged(std::string_view line) {
    return std::string(SignInStandIn::TAG) + " " + std::string(line);
}

// What every sign-in event reports: where the sign-in came from and which kind of player it is.
GameEvents::TextParameters SignInParameters() {
    GameEvents::TextParameters parameters;
    parameters.Set("coming_from", std::string(ToString(GameConstants::signingInFrom)));
    parameters.Set("user_type", std::string(EventValues::GetUserType()));
    return parameters;
}

void LogSignInFailed(std::string reason) {
    GameEvents::TextParameters parameters = SignInParameters();
    parameters.Set("reason", std::move(reason));
    GameEvents::LogAnalyticsEvent("sign_in_failed", parameters);
}

} // namespace

void SignInStandIn::Awake() {
    // A second copy removes its whole object before it touches the hub or the scene events, so
    // sign-in starts are not answered twice.
    if (instance != nullptr) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    isFirebaseAuthenticating = false;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    AddHandlers();
    // The hub drops its handlers when the game scene ends; the next splash puts them back.
    sceneLoadedListener = engine::SceneManager::AddSceneLoadedListener(Token(), [this](engine::Scene& scene) {
        if (scene.Name() == kSplashScene) {
            AddHandlers();
        }
    });
}

void SignInStandIn::OnDestroy() {
    // A rejected duplicate is destroyed too. It must not clear the pointer or the listener that
    // belong to the first copy.
    if (instance != this) {
        return;
    }
    GameEvents::OnSignInStarted.Remove(this, &SignInStandIn::SignIn);
    GameEvents::OnSignOutStarted.Remove(this, &SignInStandIn::SignOut);
    if (sceneLoadedListener) {
        engine::SceneManager::RemoveSceneLoadedListener(*sceneLoadedListener);
    }
    instance = nullptr;
}

// Taken off first, so a splash that loads while the handler is still on answers once.
void SignInStandIn::AddHandlers() {
    GameEvents::OnSignInStarted.Remove(this, &SignInStandIn::SignIn);
    GameEvents::OnSignInStarted.Add(this, &SignInStandIn::SignIn);
    GameEvents::OnSignOutStarted.Remove(this, &SignInStandIn::SignOut);
    GameEvents::OnSignOutStarted.Add(this, &SignInStandIn::SignOut);
}

void SignInStandIn::SignIn(const std::function<void(bool)>& callback) {
    Debugger::Log(Tagged("signing in from " + std::string(ToString(GameConstants::signingInFrom))));
    GameEvents::LogAnalyticsEvent("sign_in_started", SignInParameters());
    platform::GamesClient* games = platform::GamesClient::Current();
    if (games == nullptr) {
        Debugger::LogError(Tagged("there is no games service to sign in with"));
        // Uses the ordinary failure path, so the caller still gets its callback and the failure is
        // reported.
        OnGamesSignIn(false, callback);
        return;
    }
    // The callback is copied into the lambda, because the reference may be gone by the time the
    // games service answers.
    games->Authenticate(Token(), [this, callback](bool signedIn) { OnGamesSignIn(signedIn, callback); });
}

// The games service stays signed in; only the backend account and the local progress go.
void SignInStandIn::SignOut() {
    Debugger::Log(Tagged("signing out"));
    // Sent before the wipe and once more at the end, when preferences and progress have been
    // reset.
    GameEvents::ChangeSignInState(false);
    if (platform::AuthClient* auth = platform::BackendServices::Auth()) {
        auth->SignOut();
    }
    Preferences::SetHasDataSynced(false);
    Preferences::SetIsTutorialCompleted(false);
    Preferences::SetHasAutoLoginEnabled(false);
    FirebaseUserData::Reset();
    GameController* controller = GameController::Instance();
    if (controller != nullptr) {
        // Needs the controller's current level number, so it has to run before DeleteEverything
        // clears the progress.
        Preferences::ResetMysteryGift(controller->GetMysteryGiftLevelNum());
    }
    Preferences::DeleteAll();
    if (controller != nullptr) {
        controller->DeleteEverything();
    } else {
        Debugger::LogError(Tagged("no gameplay controller to reset the progress of"));
    }
    GameEvents::SwitchToActiveChapterBackground();
    GameEvents::ChangeSignInState(false);
}

// Second stage of SignIn. On failure the hub and the preferences are updated before the callback
// runs, so the caller sees the signed-out state. On success the caller hears true without waiting
// for the backend, whose result arrives later through the hub's events.
void SignInStandIn::OnGamesSignIn(bool signedIn, const std::function<void(bool)>& callback) {
    if (!signedIn) {
        Debugger::Log(Tagged("the games service did not sign the player in"));
        Preferences::SetHasAutoLoginEnabled(false);
        GameEvents::ChangeSignInState(false);
        if (callback) {
            callback(false);
        }
        LogSignInFailed("Authentication failed.");
        return;
    }
    Debugger::Log(Tagged("signed in to the games service"));
    Preferences::SetHasAutoLoginEnabled(true);
    // Set before the caller hears of the success, so the start-up check waits for the backend.
    isFirebaseAuthenticating = true;
    if (platform::GamesClient* games = platform::GamesClient::Current()) {
        // The step is opened before the request goes out, so an answer that comes back immediately
        // already finds it awaited.
        const int step = AwaitBackendStep();
        games->RequestServerSideAccess(false, Token(), [this, step](const std::string& code) { OnServerAuthCode(step, code); });
    } else {
        Debugger::LogError(Tagged("the games service went away before giving a server code"));
        // With no client no answer will come and no timeout is running, so the flag has to be
        // lowered here or the start-up check would keep waiting.
        isFirebaseAuthenticating = false;
    }
    if (callback) {
        callback(true);
    }
}

void SignInStandIn::OnServerAuthCode(int step, const std::string& code) {
    if (!FinishBackendStep(step)) {
        Debugger::Log(Tagged("a server code arrived after its time limit; ignored"));
        return;
    }
    // Without a code there is nothing to sign in to the backend with. The chain stops and the
    // waiting start-up check is released.
    if (code.empty()) {
        Debugger::Log(Tagged("the games service gave no server code; signed in without the backend"));
        isFirebaseAuthenticating = false;
        return;
    }
    GameEvents::ChangeSignInState(true);
    platform::AuthClient* auth = platform::BackendServices::Auth();
    if (auth == nullptr) {
        FailBackendSignIn("there is no backend authentication");
        return;
    }
    Debugger::Log(Tagged("signing in to the backend"));
    // The first step was closed on entry, so the backend sign-in gets a new number and a full time
    // limit of its own.
    const int backendStep = AwaitBackendStep();
    auth->SignInWithServerAuthCode(code, Token(), [this, backendStep](const platform::AuthClient::Result& result) {
        OnBackendSignIn(backendStep, result);
    });
}

void SignInStandIn::OnBackendSignIn(int step, const platform::AuthClient::Result& result) {
    if (!FinishBackendStep(step)) {
        Debugger::Log(Tagged("the backend answered after its time limit; ignored"));
        return;
    }
    if (!result.Succeeded()) {
        FailBackendSignIn(result.status == platform::AuthClient::Result::Status::Cancelled
                              ? "the backend sign-in was cancelled"
                              : "the backend sign-in failed: " + result.error);
        return;
    }
    Debugger::Log(Tagged("signed in to the backend"));
    // The user data is set before the event goes out, so its handlers can already read the
    // account. The flag is lowered after them, which means they still see the sign-in as under
    // way.
    FirebaseUserData::userID = result.userId;
    FirebaseUserData::isLoggedIn = true;
    GameEvents::FirebaseLoginSuccessful(true);
    isFirebaseAuthenticating = false;
    GameEvents::LogAnalyticsEvent("sign_in_success", SignInParameters());
}

// Shared end for a missing, cancelled or failed backend. It lowers the flag first and then takes
// back the signed-in state that OnServerAuthCode announced.
void SignInStandIn::FailBackendSignIn(std::string_view why) {
    Debugger::LogError(Tagged(why));
    isFirebaseAuthenticating = false;
    FirebaseUserData::isLoggedIn = false;
    GameEvents::ChangeSignInState(false);
    LogSignInFailed("firebaseAuthFailed");
}

// Opens a numbered step and starts its timeout, replacing the previous one. In a first sign-in the
// server code is step 1 and the backend step 2. If step 1 times out, the awaited number becomes 0,
// and a late code carrying 1 no longer matches.
int SignInStandIn::AwaitBackendStep() {
    StopRoutine(backendTimeOut);
    awaitedBackendStep = ++backendSteps;
    backendTimeOut = StartRoutine(TimeOutBackendStep(awaitedBackendStep));
    return awaitedBackendStep;
}

bool SignInStandIn::FinishBackendStep(int step) {
    if (step != awaitedBackendStep) {
        return false;
    }
    // Zero means that nothing is awaited. Numbers are handed out from 1 upwards, so no open step
    // carries it, and a second answer for the same step is turned away.
    awaitedBackendStep = 0;
    StopRoutine(backendTimeOut);
    return true;
}

// Real time, so a paused game does not hold the start-up check.
engine::Routine SignInStandIn::TimeOutBackendStep(int step) {
    // The constant is in milliseconds: 5000 would wait 5 seconds.
    co_await engine::WaitForSecondsRealtime(static_cast<float>(GameConstants::firebaseAuthTimeout) / 1000.0f);
    // The step may have been answered or replaced during the wait, and then the flag belongs to a
    // newer step and must be left alone.
    if (step != awaitedBackendStep) {
        co_return;
    }
    awaitedBackendStep = 0;
    // The routine is ending by itself, so its handle is just let go and not stopped.
    backendTimeOut.Reset();
    Debugger::Log(Tagged("the backend gave no answer in time"));
    isFirebaseAuthenticating = false;
}

} // namespace PTQ
