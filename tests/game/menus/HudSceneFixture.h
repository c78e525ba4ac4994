#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "game/core/GameEvents.h"
#include "game/menus/UIBackButtonHandler.h"
#include "game/menus/UIHudBar.h"
#include "tests/game/ui/ManagersFixture.h"

namespace PTQ {

// Everything the bar and the back routing tell the rest of the game, in the order told:
// analytics as "name k=v" (an integer parameter as k=#v), attribution as "af name", and the
// other requests by their own words.
struct HudHub {
    engine::Lifetime life;
    std::vector<std::string> events;
    std::function<void(bool)> signInResult;
    std::function<void()> outroEnd;
    engine::LifetimeToken Token() const { return life.Token(); }

    HudHub();
    void OnDictEvent(const std::string& name, const GameEvents::TextParameters& parameters);
    void OnOneParameter(const std::string& name, const platform::AnalyticsParameter* parameter);
    void OnNameOnly(const std::string& name) { events.push_back(name); }
    void OnAttribution(const std::string& name) { events.push_back("af " + name); }
    void OnInterstitial(const GameEvents::Callback&, const std::string& placement) {
        events.push_back("interstitial " + placement);
    }
    void OnStreakBroken() { events.push_back("break_streak"); }
    void OnPauseTimer(bool pause) { events.push_back(pause ? "pause_timer" : "resume_timer"); }
    void OnChallengeCoins(bool show) { events.push_back(show ? "challenge_coins on" : "challenge_coins off"); }
    void OnAppPromotion(bool show) { events.push_back(show ? "app_promo on" : "app_promo off"); }
    void OnSocialPromotion(bool show) { events.push_back(show ? "social_promo on" : "social_promo off"); }
    void OnOutro(const GameEvents::Callback& done, const std::string& target) {
        outroEnd = done;
        events.push_back("outro " + target);
    }
    void OnLoading(bool show, const std::string& message) {
        events.push_back(show ? "loading " + message : "loading off");
    }
    void OnDialog(const std::vector<std::string>& values, const std::vector<GameEvents::Callback>&);
    void OnSignIn(const std::function<void(bool)>& onResult);
    void OnCheckProgress() { events.push_back("check_progress"); }
    // The events whose text starts with prefix.
    std::vector<std::string> Starting(std::string_view prefix) const;
};

// The "Game" scene's managers with a plain page for every id the back routing knows, popups
// that do and do not close on back, the HUD bar and the back handler, with the shipped theme.
// The tutorial counts as done.
struct HudSceneFixture : ManagersFixture {
    static constexpr const char* kClosable = "closable_popup";
    static constexpr const char* kSticky = "sticky_popup";

    HudHub heard;
    engine::LogCapture log;
    ScreenManager* screens = nullptr;
    PopupManager* popups = nullptr;
    UIHudBar* bar = nullptr;
    UIBackButtonHandler* backHandler = nullptr;

    HudSceneFixture();
    ~HudSceneFixture() override;

    // Pages, popups, the bar and the handler; pages missing from `without` are all made.
    void Build(const std::vector<std::string>& without = {});
    // Shows the page at once and lets a frame pass.
    void Open(std::string_view id);
    // Shows the parts (at their full size, after the tween) or hides them.
    void ShowParts(const GameEvents::Keys& keys);
    void PressBackKey();
    void TapBackButton();
    float Scale(std::string_view key) const;
    float Alpha(std::string_view key) const;

    static void ResetFlags();
};

} // namespace PTQ
