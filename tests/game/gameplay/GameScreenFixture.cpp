/*
 * Sets up the game page with real layout, levels and managers for tests to play on. The
 * constructor prepares the process-wide state, and Build then writes configuration and
 * localization files into a temporary folder, creates the services that read them, registers the
 * screen templates and loads the scene. Loading the scene fills the fixture's pointers to the
 * managers and the controller, so Build has to come before the other helpers. The destructor
 * undoes the global settings and removes the folder.
 */
#include "tests/game/gameplay/GameScreenFixture.h"
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>
#include <utility>
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScreenSpace.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelCatalogue.h"
#include "game/core/Preferences.h"
#include "game/core/TimerHandler.h"
#include "game/core/UnlockState.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameScreenLayout.h"
#include "game/gameplay/LetterWheelData.h"
#include "game/localization/LocalizationCollection.h"
#include "game/localization/LocalizationHandler.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/ui/ToastManager.h"
#include "tests/TestDataDir.h"

namespace PTQ {

// Passes the page's views to the controller on the same object. By the time this runs, the "game"
// page must be found and the controller attached.
void ViewsHandOff::Awake() {
    const auto* page = dynamic_cast<const UIGameScreen*>(ScreenManager::Instance()->FindScreen("game"));
    page->HandViewsTo(*GetComponent<GameController>());
}

// Events are recorded from construction on, so a recorder has to exist before the action whose
// events it should hear.
ScreenHubRecorder::ScreenHubRecorder() {
    GameEvents::OnLogAnalyticsDictEvent.Add(this, &ScreenHubRecorder::OnAnalytics);
    GameEvents::OnAFEventLogged.Add(this, &ScreenHubRecorder::OnAttribution);
    GameEvents::OnShowToast.Add(this, &ScreenHubRecorder::OnToast);
}

// Joins name and parameters with spaces, so an event "a" with k set to v becomes "a k=v".
std::string ScreenHubRecorder::Line(const std::string& name, const GameEvents::TextParameters& parameters) {
    std::string line = name;
    for (const auto& [key, value] : parameters) {
        line += " " + key + "=" + value;
    }
    return line;
}

// Counts lines that begin with the whole prefix, followed by a space or by nothing. "popup_shown"
// matches "popup_shown popup_name=x" but not "popup_shown_again". Searching backwards from
// position 0 tests the start of the line and looks no further.
std::size_t ScreenHubRecorder::CountStarting(const std::string& prefix) const {
    return static_cast<std::size_t>(std::count_if(analytics.begin(), analytics.end(), [&](const std::string& line) {
        return line.rfind(prefix + " ", 0) == 0 || line == prefix;
    }));
}

GameScreenFixture::GameScreenFixture()
    : fonts(std::make_shared<engine::FontLibrary>(DataDir() / "fonts")), folder(MakeFolder()) {
    engine::ScreenSpace::SetWindowSize(engine::ScreenSpace::defaultWindowSize);
    engine::TweenRunner::Install(app);
    app.AddService(ui);
    engine::Text::UseFonts(fonts);
    // Without a readable theme file the theme that is already active stays in use.
    if (auto theme = engine::Theme::Load(DataDir() / "config/theme.json")) {
        engine::Theme::SetActive(std::move(*theme));
    }
    // A fixed seed makes the random choices the same on each run.
    engine::Random::Seed(11);
    // Templates are registered globally, so those of an earlier test are dropped before Build adds
    // its own.
    ScreenManager::ClearTemplates();
    PopupManager::ClearTemplates();
    Preferences::SetIsTutorialCompleted(true);
    // The setters share one signature, so each is called through its pointer to start with every
    // listed power-up unlocked.
    for (auto set : {&Preferences::SetHintUnlockState, &Preferences::SetShuffleUnlockState,
                     &Preferences::SetBullsEyeUnlockState, &Preferences::SetFireworksUnlockState}) {
        set(UnlockState::Normal);
    }
    Preferences::SetLetterRevealUnlocked(true);
    ResetFlags();
}

// The body runs while the members still exist, so the event handlers, the service and the fonts
// are released before the objects behind them go away.
GameScreenFixture::~GameScreenFixture() {
    ads.reset();
    GameEvents::Clear();
    ScreenManager::ClearTemplates();
    PopupManager::ClearTemplates();
    ResetFlags();
    app.RemoveService(ui);
    engine::Text::UseFonts(nullptr);
    // File errors are reported through this value and not thrown, since an exception that leaves a
    // destructor ends the program.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// Called at both ends of a test, so it neither inherits these process-wide flags nor passes them
// on.
void GameScreenFixture::ResetFlags() {
    GameConstants::isWordForming = false;
    GameConstants::isPowerupActive = false;
    GameConstants::isChallengeModeActive = false;
    GameConstants::tutorialWordFoundCounter = 0;
}

void GameScreenFixture::Build(const nlohmann::json& remote, bool coinOffer) {
    // Both files must be in the folder before the remote configuration and localization objects
    // below are created from them.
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
    // These objects are created ahead of the scene and would otherwise not be kept when it is
    // loaded.
    for (engine::GameObject* object : kept) {
        engine::SceneManager::DontDestroyOnLoad(*object);
    }
    ads.Start(app);
    ScreenManager::RegisterTemplate(
        "game", GameScreenLayout::Page(
                    LetterWheelData::Load(DataDir() / "config/letter_wheel.json").value_or(LetterWheelData{}),
                    DataDir() / "config/praise.json", pageParts));
    ScreenManager::RegisterTemplate("store", engine::Template("store", [](engine::GameObject& root) {
        engine::UIBuilder(root).Stretch().AddCanvas("Screens", 0, true);
        root.AddComponent<PlainScreen>();
    }));
    // Registered on request, so tests can run with or without the offer. It closes without an
    // animation and starts hidden.
    if (coinOffer) {
        PopupManager::RegisterTemplate("not_enough_coins", engine::Template("not_enough_coins", [](engine::GameObject& root) {
            engine::UIBuilder(root).Stretch().AddCanvas("Popups", 0, true);
            Popup& popup = root.AddComponent<Popup>();
            popup.hideAnimation = false;
            root.SetActive(false);
        }));
    }
    // The builder runs when the scene is loaded, so screens, popups, coins and controller are set
    // at that point and not at registration.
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
        // The scene's HUD bar carries the coin counter.
        const engine::UIBuilder hud(root.CreateChild("Hud"));
        hud.Stretch().AddCanvas("Hud", 0, true);
        coins = &hud.Object().AddComponent<CoinController>();
        coins->coinsText = &hud.Child("Count").AddLabel("0", "subtitle");
        engine::GameObject& gameplay = scene.CreateObject("GameController");
        gameplay.AddComponent<ViewsHandOff>();
        controller = &gameplay.AddComponent<GameController>(
            *LevelCatalogue::Load(DataDir() / "levels" / "catalogue.json"));
    });
    engine::SceneManager::LoadScene("Game");
    app.RunFrames(2);
    // If the page is missing, the assertion leaves Build at this line, and the progress, coins and
    // first ad below are not set up.
    screen = dynamic_cast<UIGameScreen*>(screens->FindScreen("game"));
    ASSERT_NE(screen, nullptr);
    // The next level to play is 10, and 100 coins are the balance each test starts from.
    controller->SetLastCompletedLevelNumber(9);
    controller->SetCoins(100);
    ads.LoadFirstAd();
}

void GameScreenFixture::UseAds(platform::AdsBehaviour::Rewarded rewarded) {
    ads.Use(rewarded);
}

// Runs the app on after the click so that the page has opened before the caller goes on.
void GameScreenFixture::StartLevel() {
    controller->OnPlayClicked();
    app.Advance(2.5);
}

// Needs the popup manager that Build creates. Returns null when no entry carries this id.
Popup* GameScreenFixture::CoinOffer() const {
    for (const auto& info : popups->popupInfos) {
        if (info.popupId == "not_enough_coins") {
            return info.popup;
        }
    }
    return nullptr;
}

std::filesystem::path GameScreenFixture::MakeFolder() {
    static std::atomic<int> counter{0};
    // The process id separates test programs running side by side, and the counter separates
    // fixtures within one process.
    const auto path =
        std::filesystem::temp_directory_path() / fmt::format("glyphstead-gamescreen-{}-{}", ::getpid(), counter++);
    // Creating the subfolder creates its parent as well.
    std::filesystem::create_directories(path / "localization");
    return path;
}

// Starts from the shipped defaults and lays the changes over them: a known key gets the new value
// and an unknown one is added.
void GameScreenFixture::WriteRemoteDefaults(const nlohmann::json& changes) {
    std::ifstream in(DataDir() / "config/remote_defaults.json");
    nlohmann::ordered_json defaults = nlohmann::ordered_json::parse(in);
    for (const auto& [key, value] : changes.items()) {
        defaults[key] = value;
    }
    // The unnamed stream is closed at the end of the statement, so the file is complete when Build
    // reads it.
    std::ofstream(folder / "remote_defaults.json") << defaults.dump();
}

void GameScreenFixture::WriteLocalization() {
    std::ifstream in(DataDir() / "localization/English.json");
    nlohmann::ordered_json table = nlohmann::ordered_json::parse(in);
    // Short fixed texts, so expectations do not depend on the shipped wording. The number in
    // braces marks where a value goes, so "Level {0}" with 10 reads "Level 10".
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
        {"txt_you_earned_coins", "You earned {0} coins!"},
    };
    // Replaces the shipped word list and leaves the other fields of the table as they were read.
    table["words"] = nlohmann::ordered_json::array();
    for (const auto& [id, text] : words) {
        table["words"].push_back({{"id", id}, {"translatedWord", text}});
    }
    std::ofstream(folder / "localization/English.json") << table.dump();
    // Overwriting lets a second Build in the same folder succeed, where a plain copy would fail on
    // the existing file.
    std::filesystem::copy_file(DataDir() / "localization/English_chapters.txt",
                               folder / "localization/English_chapters.txt",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / "localization/collection.json")
        << R"({"languages":[{"language":"English","table":"English.json","chapterNames":"English_chapters.txt"}]})";
}

} // namespace PTQ
