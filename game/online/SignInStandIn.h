#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "platform/backend/AuthClient.h"

namespace PTQ {

// Answers every sign-in and sign-out start until the full sign-in service arrives: the games
// service signs the player in, then the backend does with the games service's code; signing out
// leaves the games service signed in and wipes the local progress. Made in "Splash" and kept
// for the whole run; its handlers go again onto the hub each time "Splash" loads, since the hub
// drops them when the game scene ends. A second one removes itself.
class SignInStandIn : public engine::Component {
public:
    static constexpr std::string_view TAG = "[SignIn]";

    static SignInStandIn* Instance() { return instance; }

    // True from a games-service success until the backend sign-in has answered or timed out;
    // the start-up progress check waits while it holds.
    bool IsFirebaseAuthenticating() const { return isFirebaseAuthenticating; }

private:
    void Awake() override;
    void OnDestroy() override;
    void AddHandlers();
    void SignIn(const std::function<void(bool)>& callback);
    void SignOut();
    void OnGamesSignIn(bool signedIn, const std::function<void(bool)>& callback);
    void OnServerAuthCode(int step, const std::string& code);
    void OnBackendSignIn(int step, const platform::AuthClient::Result& result);
    void FailBackendSignIn(std::string_view why);
    // Every wait on the backend ends within its time limit; a later answer then finds its step
    // gone and is ignored.
    int AwaitBackendStep();
    bool FinishBackendStep(int step);
    engine::Routine TimeOutBackendStep(int step);

    bool isFirebaseAuthenticating = false;
    int backendSteps = 0;
    int awaitedBackendStep = 0;
    engine::RoutineHandle backendTimeOut;
    std::optional<std::size_t> sceneLoadedListener;

    static inline SignInStandIn* instance = nullptr;
};

} // namespace PTQ
