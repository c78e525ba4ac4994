#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/menus/SplashSettings.h"

namespace engine {
class CanvasGroup;
class Template;
class WebRequest;
}

namespace PTQ {

// The splash: fades the logo in, finds out once whether the device is online, signs in a player
// who signed in before, then loads the game scene in the background and lets it take over.
class UISplashScreen : public engine::Component {
public:
    static constexpr std::string_view TAG = "[Splash]";

    explicit UISplashScreen(SplashSettings settings);
    ~UISplashScreen() override;

    // The themed splash with the game's name, the logo clear until it fades in; make it a root.
    static engine::Template MakeTemplate(SplashSettings settings);

    engine::CanvasGroup* logoCG = nullptr;
    float sceneLoadDelay;

private:
    void Awake() override;
    engine::Routine LoadGame();
    engine::Routine CheckInternet();
    engine::Routine SignInAutomatically();
    void OnSignInComplete(bool signedIn);
    void LogAutoLogin() const;

    std::string probeUrl;
    std::chrono::milliseconds probeTimeout;
    bool internetConnected = false;
    bool signinComplete = false;
    float waitTimer = 0.0f;
    std::unique_ptr<engine::WebRequest> request;
};

} // namespace PTQ
