#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/online/DeleteActionStatus.h"
#include "game/online/ReAuthenticationStatus.h"
#include "game/online/SignInService.h"
#include "platform/backend/AuthClient.h"

namespace PTQ {

// The backend half of signing in: the backend account made from a games-service code, which
// names the player's cloud record; signing out, which wipes the local progress; and deleting
// the account. The games-service half derives from it. Made in "Splash" and kept for the whole
// run; its handlers go again onto the hub each time "Splash" loads, since the hub drops them
// when the game scene ends. A second one removes itself.
class FirebaseAuthService : public SignInService {
public:
    static constexpr std::string_view TAG = "[SignIn]";

    static FirebaseAuthService* Instance() { return instance; }

    // True while a backend sign-in runs, and at most 5 s from each time it is set; the start-up
    // progress check waits while it holds.
    bool IsFirebaseAuthenticating() const { return isFirebaseAuthenticating; }

    // Deletes the signed-in backend account. A failed or cancelled attempt proves the player
    // again and tries once more; the callback runs once, at the end.
    void DeleteUserAccount(std::function<void(bool deleted)> callback);

    // Waits a frame and ends without calling back: on this platform the games service keeps the
    // login, so there is nothing to check.
    engine::Routine CheckLogin(std::function<void(bool)> finishedCallback, bool checkingOnInitialize);

protected:
    using ReAuthenticationCallback = std::function<void(ReAuthenticationStatus)>;

    void Awake() override;
    void OnDestroy() override;

    // Reports the start; the games-service half then signs in.
    void SignIn(const std::function<void(bool)>& callback) override;
    // Wipes the account and the local progress; the games service stays signed in.
    void SignOut() override;
    virtual void OnSignInStateChanged(bool state) = 0;
    virtual void OnInitialized() = 0;
    // Only the games service can prove the player again, with a fresh code.
    virtual void ReAuthenticate(ReAuthenticationCallback callback) = 0;

    void OnFirebaseInitialized();
    // The backend sign-in with the games service's code; the code is neither logged nor kept.
    void SignInToBackend(const std::string& serverAuthCode);
    void ReAuthenticateFirebase(const std::string& serverAuthCode, ReAuthenticationCallback callback);

    static std::string Tagged(std::string_view line);
    static void LogSignInFailed(std::string reason);

    bool isFirebaseAuthenticating = false;
    platform::AuthClient* firebaseAuth = nullptr;

private:
    void AddHandlers();
    void RemoveHandlers();
    void OnBackendSignIn(const platform::AuthClient::Result& result);

    void TryDeleteUser();
    void OnUserDeleted(const platform::AuthClient::Result& result);
    engine::Routine ReAuthenticateAfterFailedDelete();
    void FinishDeletion(bool deleted);

    DeleteActionStatus deleteActionStatus = DeleteActionStatus::Waiting;
    ReAuthenticationStatus reAuthenticationStatus = ReAuthenticationStatus::Waiting;
    std::function<void(bool)> deleteActionCallback;
    bool deleteRetried = false;
    engine::RoutineHandle deletion;
    std::optional<std::size_t> sceneLoadedListener;

    static inline FirebaseAuthService* instance = nullptr;
};

} // namespace PTQ
