#pragma once
#include <cstddef>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Template.h"
#include "engine/core/TestApp.h"
#include "engine/ui/UIService.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/UIGameScreen.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupManager.h"
#include "game/ui/Screen.h"
#include "game/ui/ScreenManager.h"
#include "platform/ads/AdsBehaviour.h"
#include "tests/TestDataDir.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/monetization/PlannedAdService.h"

namespace engine {
class FontLibrary;
class GameObject;
} // namespace engine

namespace PTQ {

class CoinController;

// Hands the page's views to the controller on the same object before it wakes, as the scene does.
class ViewsHandOff : public engine::Component {
    void Awake() override;
};

// A page to leave the game for and come back from.
class PlainScreen : public Screen {};

// What the hub carried: analytics by name and parameters, attribution events, toasts.
struct ScreenHubRecorder {
    engine::Lifetime life;
    std::vector<std::string> analytics;
    std::vector<std::string> attribution;
    std::vector<std::string> toasts;
    engine::LifetimeToken Token() const { return life.Token(); }

    ScreenHubRecorder();
    static std::string Line(const std::string& name, const GameEvents::TextParameters& parameters);
    void OnAnalytics(const std::string& name, const GameEvents::TextParameters& parameters) {
        analytics.push_back(Line(name, parameters));
    }
    void OnAttribution(const std::string& name, const GameEvents::TextParameters& parameters) {
        attribution.push_back(Line(name, parameters));
    }
    void OnToast(const std::string& text) { toasts.push_back(text); }
    std::size_t CountStarting(const std::string& prefix) const;
};

// The game page as the "Game" scene makes it, with the shipped catalogue's controller, the
// screen and popup managers, a coin counter, a toast, the timer host, remote defaults (keys may
// be changed per test) and a small English table of the texts the page fills. The tutorial counts as done and
// every powerup is in normal use unless a test says otherwise. A test that calls UseAds before
// Build has a started ad service, made before the scene as the splash makes it.
class GameScreenFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 64.0;

    GameScreenFixture();
    ~GameScreenFixture() override;

    static void ResetFlags();

    // Builds the scene; remote holds changed remote defaults, registered popups are made too.
    void Build(const nlohmann::json& remote = nlohmann::json::object(), bool coinOffer = false);

    // The next level started by the controller, which sets up the board and shows the page, run
    // past the introductions' check.
    void StartLevel();
    // How rewarded ads end from now on; once built, each one the service fills is loaded first.
    void UseAds(platform::AdsBehaviour::Rewarded rewarded);

    Popup* CoinOffer() const;

    // Parts of later subsystems the page is built with, as the scene adds them.
    engine::Template::Builder pageParts;

    engine::TestApp app{kFrame};
    engine::UIService ui;
    TempSettingsStore store;
    std::shared_ptr<engine::FontLibrary> fonts;
    engine::LogCapture log;
    ScreenHubRecorder hub;
    std::filesystem::path folder;
    ScreenManager* screens = nullptr;
    PopupManager* popups = nullptr;
    GameController* controller = nullptr;
    UIGameScreen* screen = nullptr;
    CoinController* coins = nullptr;
    PlannedAdService ads;

private:
    static std::filesystem::path MakeFolder();
    void Keep(engine::GameObject& object) { kept.push_back(&object); }
    void WriteRemoteDefaults(const nlohmann::json& changes);
    // The English table's fonts with the page's own texts.
    void WriteLocalization();

    std::vector<engine::GameObject*> kept;
};

} // namespace PTQ
