/*
 * Runs the start-up sequence as one coroutine begun in Awake. LoadGame awaits the connectivity
 * probe, then the automatic sign-in if the device is online and the player has it enabled, then
 * the scene load, so each step sees the finished result of the one before. CheckInternet leaves
 * its answer both in a member that decides on the sign-in and in a global for the rest of the
 * game. Callbacks and tweens are tied to the component's token, because the splash can be gone
 * before they finish.
 */
#include "game/menus/UISplashScreen.h"
#include <cmath>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/connectivity/NetworkChecker.h"
#include "game/core/Debugger.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"

namespace PTQ {

namespace {

constexpr std::string_view kGameScene = "Game";
constexpr int kFrameRate = 120;
constexpr float kLogoFadeSeconds = 0.5f;
constexpr float kPauseAfterProbeSeconds = 0.5f;
// How long a backend that is still starting may hold the sign-in back.
constexpr float kBackendWaitSeconds = 5.0f;
// The background load holds here until it is allowed to take over.
constexpr float kLoadedProgress = 0.9f;

std::string Tagged(std::string_view line) {
    return std::string(UISplashScreen::TAG) + " " + std::string(line);
}

} // namespace

// The timeout arrives in seconds and is rounded to whole milliseconds, so 2.5 becomes 2500.
UISplashScreen::UISplashScreen(SplashSettings settings)
    : sceneLoadDelay(settings.sceneLoadDelay),
      probeUrl(std::move(settings.probeUrl)),
      probeTimeout(static_cast<long long>(std::lround(settings.probeTimeoutSeconds * 1000.0f))) {}

UISplashScreen::~UISplashScreen() = default;

// The builder lambda keeps its own copy of the settings, so the template can be instantiated after
// the caller's settings are gone. The logo starts at alpha 0 because LoadGame fades it up from
// there.
engine::Template UISplashScreen::MakeTemplate(SplashSettings settings) {
    return engine::Template("Splash", [settings = std::move(settings)](engine::GameObject& root) {
        const engine::UIBuilder screen(root);
        screen.Stretch();
        screen.AddCanvas("Default", 0);
        screen.AddImage(engine::Color::White()).SetGradient(engine::Theme::Active().GradientOf("background"));
        const engine::UIBuilder logo = screen.Child("Logo");
        logo.Anchor({0.5f, 0.5f}).Size({1000, 300});
        engine::Text& name = logo.AddLabel("Glyphstead", "display");
        name.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        engine::CanvasGroup& group = logo.AddGroup();
        group.SetAlpha(0.0f);
        root.AddComponent<UISplashScreen>(settings).logoCG = &group;
    });
}

void UISplashScreen::Awake() {
    engine::Device::SetTargetFrameRate(kFrameRate);
    LogAutoLogin();
    StartRoutine(LoadGame());
}

void UISplashScreen::LogAutoLogin() const {
    Debugger::Log("AutoLogin:" + Debugger::ToText(Preferences::HasAutoLoginEnabled()));
}

engine::Routine UISplashScreen::LoadGame() {
    if (logoCG != nullptr) {
        // The fade is not awaited; it runs alongside the probe.
        engine::Tween::Alpha(logoCG->gameObject(), 1.0f, kLogoFadeSeconds).SetLink(Token());
    } else {
        Debugger::LogError(Tagged("the splash has no logo to fade in"));
    }
    LogAutoLogin();
    co_await CheckInternet();
    co_await engine::WaitForSeconds(kPauseAfterProbeSeconds);
    LogAutoLogin();
    if (internetConnected && Preferences::HasAutoLoginEnabled()) {
        co_await SignInAutomatically();
    }
    co_await engine::WaitForSeconds(sceneLoadDelay);

    const std::shared_ptr<engine::AsyncOperation> loading = engine::SceneManager::LoadSceneAsync(kGameScene);
    // A failed load is caught before the progress loop, which has no other way out than reaching
    // 0.9. The splash then stays on screen.
    if (loading->Failed()) {
        Debugger::LogError(Tagged("the game scene cannot be loaded"));
        co_return;
    }
    // Activation is held back so the scene cannot take over in the middle of loading. Progress
    // stops at 0.9 while it is held, so the loop waits for that value and not for 1.
    loading->allowSceneActivation = false;
    while (loading->Progress() < kLoadedProgress) {
        co_await engine::NextFrame();
    }
    loading->allowSceneActivation = true;
}

engine::Routine UISplashScreen::CheckInternet() {
    // Without a network there is nothing to probe. internetConnected keeps its initial false, so
    // LoadGame skips the sign-in.
    if (!NetworkChecker::HasAccessToInternet()) {
        GameConstants::IsInternetConnected = false;
        co_return;
    }
    // The request is a member because the wait condition reads it again over many frames. It is
    // released only after the reply has been read.
    request = std::make_unique<engine::WebRequest>(probeUrl, probeTimeout, Token());
    co_await engine::WaitUntil([this] { return request->IsDone(); });
    internetConnected = request->Reply().Succeeded();
    if (internetConnected) {
        Debugger::Log("INTERNET CONNECTED");
    }
    request.reset();
    GameConstants::IsInternetConnected = internetConnected;
}

engine::Routine UISplashScreen::SignInAutomatically() {
    Debugger::Log("StartSignIn:");
    // After five seconds of frame time the sign-in is started even if the backend has not reported
    // ready.
    waitTimer = kBackendWaitSeconds;
    // The flag is asked before each frame, so a backend that is already up costs no frame.
    while (!GameConstants::isFirebaseInitialized) {
        co_await engine::NextFrame();
        waitTimer -= engine::Time::deltaTime;
        if (waitTimer <= 0.0f) {
            break;
        }
    }
    Debugger::Log("signIn From Splash Screen");
    // Cleared before the event is raised, since a handler may answer during the raise itself.
    // Clearing it afterwards would wipe out that answer and leave the wait below without an end.
    signinComplete = false;
    // The token is captured beside this, so an answer that arrives after the splash is destroyed
    // is dropped without touching it.
    GameEvents::StartSignIn(StateSignInFrom::Auto, [this, owner = Token()](bool signedIn) {
        if (owner.Alive()) {
            OnSignInComplete(signedIn);
        }
    });
    Debugger::Log("signInComplete:" + Debugger::ToText(signinComplete));
    // Asked after the raise, which drops handlers whose owners have gone.
    if (!signinComplete && GameEvents::OnSignInStarted.Empty()) {
        Debugger::LogWarning(Tagged("no sign-in handler answers; going on signed out"));
        co_return;
    }
    if (!signinComplete) {
        co_await engine::WaitUntil([this] { return signinComplete; });
    }
}

// A failed sign-in goes on exactly as a successful one.
void UISplashScreen::OnSignInComplete(bool) {
    // Logs the flag before setting it, so the first answer prints the old value, false.
    Debugger::Log("++signInComplete:" + Debugger::ToText(signinComplete));
    signinComplete = true;
}

} // namespace PTQ
