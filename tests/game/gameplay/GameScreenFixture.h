#pragma once
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScreenSpace.h"
#include "engine/core/TestApp.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIService.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelCatalogue.h"
#include "game/core/Preferences.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/core/TimerHandler.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameScreenLayout.h"
#include "game/gameplay/LetterWheelData.h"
#include "game/gameplay/PowerupButtonGameplay.h"
#include "game/gameplay/UIGameScreen.h"
#include "game/localization/LocalizationCollection.h"
#include "game/localization/LocalizationHandler.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupManager.h"
#include "game/ui/Screen.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/ToastManager.h"
#include "tests/game/core/TempSettingsStore.h"

namespace PTQ {

inline std::filesystem::path ScreenDataDir() {
    const char* data = std::getenv("GLYPHSTEAD_DATA_DIR");
    return data ? data : GLYPHSTEAD_SOURCE_DIR "/data";
}

// Hands the page's views to the controller on the same object before it wakes, as the scene does.
class ViewsHandOff : public engine::Component {
    void Awake() override {
        const auto* page = dynamic_cast<const UIGameScreen*>(ScreenManager::Instance()->FindScreen("game"));
        page->HandViewsTo(*GetComponent<GameController>());
    }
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

    ScreenHubRecorder() {
        GameEvents::OnLogAnalyticsDictEvent.Add(this, &ScreenHubRecorder::OnAnalytics);
        GameEvents::OnAFEventLogged.Add(this, &ScreenHubRecorder::OnAttribution);
        GameEvents::OnShowToast.Add(this, &ScreenHubRecorder::OnToast);
    }
    static std::string Line(const std::string& name, const GameEvents::TextParameters& parameters) {
        std::string line = name;
        for (const auto& [key, value] : parameters) {
            line += " " + key + "=" + value;
        }
        return line;
    }
    void OnAnalytics(const std::string& name, const GameEvents::TextParameters& parameters) {
        analytics.push_back(Line(name, parameters));
    }
    void OnAttribution(const std::string& name, const GameEvents::TextParameters& parameters) {
        attribution.push_back(Line(name, parameters));
    }
    void OnToast(const std::string& text) { toasts.push_back(text); }
    std::size_t CountStarting(const std::string& prefix) const {
        return static_cast<std::size_t>(std::count_if(analytics.begin(), analytics.end(), [&](const std::string& line) {
            return line.rfind(prefix + " ", 0) == 0 || line == prefix;
        }));
    }
};

// The game page as the "Game" scene makes it, with the shipped catalogue's controller, the
// screen and popup managers, a toast, the timer host, remote defaults (keys may be changed per
// test) and a small English table of the texts the page fills. The tutorial counts as done and
// every powerup is in normal use unless a test says otherwise.
class GameScreenFixture : public ::testing::Test {
protected:
    static constexpr double frame = 1.0 / 64.0;

    GameScreenFixture() : folder(MakeFolder()) {
        engine::ScreenSpace::SetWindowSize(engine::ScreenSpace::defaultWindowSize);
        engine::TweenRunner::Install(app);
        app.AddService(ui);
        engine::Text::UseFonts(fonts);
        if (auto theme = engine::Theme::Load(ScreenDataDir() / "config/theme.json")) {
            engine::Theme::SetActive(std::move(*theme));
        }
        engine::Random::Seed(11);
        ScreenManager::ClearTemplates();
        PopupManager::ClearTemplates();
        Preferences::SetIsTutorialCompleted(true);
        for (auto set : {&Preferences::SetHintUnlockState, &Preferences::SetShuffleUnlockState,
                         &Preferences::SetBullsEyeUnlockState, &Preferences::SetFireworksUnlockState}) {
            set(UnlockState::Normal);
        }
        Preferences::SetLetterRevealUnlocked(true);
        ResetFlags();
    }
    ~GameScreenFixture() override {
        GameEvents::Clear();
        ScreenManager::ClearTemplates();
        PopupManager::ClearTemplates();
        ResetFlags();
        app.RemoveService(ui);
        engine::Text::UseFonts(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static void ResetFlags() {
        GameConstants::isWordForming = false;
        GameConstants::isPowerupActive = false;
        GameConstants::isChallengeModeActive = false;
        GameConstants::tutorialWordFoundCounter = 0;
    }

    // Builds the scene; remote holds changed remote defaults, registered popups are made too.
    void Build(const nlohmann::json& remote = nlohmann::json::object(), bool coinOffer = false) {
        WriteRemoteDefaults(remote);
        WriteLocalization();
        Keep(engine::GameObject::Create("TimerHandler").AddComponent<TimerHandler>().gameObject());
        Keep(engine::GameObject::Create("RemoteConfig")
                 .AddComponent<RemoteConfigInitialize>(folder / "remote_defaults.json")
                 .gameObject());
        Keep(engine::GameObject::Create("Localization")
                 .AddComponent<Tormelin::Localization::LocalizationHandler>(
                     Tormelin::Localization::LocalizationCollection::Load(folder / "localization"))
                 .gameObject());
        for (engine::GameObject* object : kept) {
            engine::SceneManager::DontDestroyOnLoad(*object);
        }
        ScreenManager::RegisterTemplate(
            "game", GameScreenLayout::Page(
                        LetterWheelData::Load(ScreenDataDir() / "config/letter_wheel.json").value_or(LetterWheelData{}),
                        ScreenDataDir() / "config/praise.json"));
        ScreenManager::RegisterTemplate("store", engine::Template("store", [](engine::GameObject& root) {
            engine::UIBuilder(root).Stretch().AddCanvas("Screens", 0, true);
            root.AddComponent<PlainScreen>();
        }));
        if (coinOffer) {
            PopupManager::RegisterTemplate("not_enough_coins", engine::Template("not_enough_coins", [](engine::GameObject& root) {
                engine::UIBuilder(root).Stretch().AddCanvas("Popups", 0, true);
                Popup& popup = root.AddComponent<Popup>();
                popup.hideAnimation = false;
                root.SetActive(false);
            }));
        }
        engine::SceneManager::Register("Game", [this](engine::Scene& scene) {
            engine::GameObject& root = scene.CreateObject("Game");
            root.transform().StretchToParent();
            engine::GameObject& pages = root.CreateChild("Screens");
            pages.transform().StretchToParent();
            screens = &pages.AddComponent<ScreenManager>();
            engine::GameObject& popupLayer = root.CreateChild("Popups");
            popupLayer.transform().StretchToParent();
            popups = &popupLayer.AddComponent<PopupManager>();
            ToastManager::MakeTemplate().Instantiate(&root);
            engine::GameObject& gameplay = scene.CreateObject("GameController");
            gameplay.AddComponent<ViewsHandOff>();
            controller = &gameplay.AddComponent<GameController>(
                *LevelCatalogue::Load(ScreenDataDir() / "levels" / "catalogue.json"));
        });
        engine::SceneManager::LoadScene("Game");
        app.RunFrames(2);
        screen = dynamic_cast<UIGameScreen*>(screens->FindScreen("game"));
        ASSERT_NE(screen, nullptr);
        controller->SetLastCompletedLevelNumber(9);
        controller->SetCoins(100);
    }

    // The next level started by the controller, which sets up the board and shows the page, run
    // past the introductions' check.
    void StartLevel() {
        controller->OnPlayClicked();
        app.Advance(2.5);
    }

    Popup* CoinOffer() const {
        for (const auto& info : popups->popupInfos) {
            if (info.popupId == "not_enough_coins") {
                return info.popup;
            }
        }
        return nullptr;
    }

    engine::TestApp app{frame};
    engine::UIService ui;
    TempSettingsStore store;
    std::shared_ptr<engine::FontLibrary> fonts = std::make_shared<engine::FontLibrary>(ScreenDataDir() / "fonts");
    engine::LogCapture log;
    ScreenHubRecorder hub;
    std::filesystem::path folder;
    ScreenManager* screens = nullptr;
    PopupManager* popups = nullptr;
    GameController* controller = nullptr;
    UIGameScreen* screen = nullptr;

private:
    static std::filesystem::path MakeFolder() {
        static std::atomic<int> counter{0};
        const auto path = std::filesystem::temp_directory_path() /
                          fmt::format("glyphstead-gamescreen-{}-{}", ::getpid(), counter++);
        std::filesystem::create_directories(path / "localization");
        return path;
    }

    void Keep(engine::GameObject& object) { kept.push_back(&object); }

    void WriteRemoteDefaults(const nlohmann::json& changes) {
        std::ifstream in(ScreenDataDir() / "config/remote_defaults.json");
        nlohmann::ordered_json defaults = nlohmann::ordered_json::parse(in);
        for (const auto& [key, value] : changes.items()) {
            defaults[key] = value;
        }
        std::ofstream(folder / "remote_defaults.json") << defaults.dump();
    }

    // The English table's fonts with the page's own texts.
    void WriteLocalization() {
        std::ifstream in(ScreenDataDir() / "localization/English.json");
        nlohmann::ordered_json table = nlohmann::ordered_json::parse(in);
        const std::pair<const char*, const char*> words[] = {
            {"gameplay_level_title", "Level {0}"},
            {"txt_powerup_locked", "{0} opens at level {1}"},
            {"txt_powerup_fireworks", "Fireworks"},
            {"txt_powerup_bullseye", "Bullseye"},
            {"txt_powerup_hint", "Hint"},
            {"toast_extra_words_click", "Find a bonus word first"},
            {"txt_extrawords_title", "Bonus words"},
            {"txt_fireworks_unlock_msg", "Reveals {0} letters"},
            {"txt_tutorial_step_1", "Spell {0}"},
            {"txt_tutorial_step_2", "Now spell {0}"},
        };
        table["words"] = nlohmann::ordered_json::array();
        for (const auto& [id, text] : words) {
            table["words"].push_back({{"id", id}, {"translatedWord", text}});
        }
        std::ofstream(folder / "localization/English.json") << table.dump();
        std::filesystem::copy_file(ScreenDataDir() / "localization/English_chapters.txt",
                                   folder / "localization/English_chapters.txt",
                                   std::filesystem::copy_options::overwrite_existing);
        std::ofstream(folder / "localization/collection.json")
            << R"({"languages":[{"language":"English","table":"English.json","chapterNames":"English_chapters.txt"}]})";
    }

    std::vector<engine::GameObject*> kept;
};

} // namespace PTQ
