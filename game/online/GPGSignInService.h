#pragma once
#include <functional>
#include <string>
#include "game/online/FirebaseAuthService.h"

namespace PTQ {

// The games-service half of signing in, the object "@SignInHandler": the games service signs
// the player in, then its server code signs the same player in to the backend. A games service
// that does not answer within 5 s has failed; a later answer is dropped.
class GPGSignInService : public FirebaseAuthService {
private:
    void SignIn(const std::function<void(bool)>& callback) override;
    void SignOut() override;
    void OnSignInStateChanged(bool state) override;
    void OnInitialized() override;
    void ReAuthenticate(ReAuthenticationCallback callback) override;

    void GPGSPerformSignIn(const std::function<void(bool)>& callback);
    void OnGPGSigningSuccess(const std::function<void(bool)>& callback);
    void OnGPGSigningFailed(const std::function<void(bool)>& callback);
    void OnServerAuthCode(const std::string& code);
    void OnReAuthenticationSignIn(ReAuthenticationCallback callback);
};

} // namespace PTQ
