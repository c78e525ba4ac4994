#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/Preferences.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/gameplay/GameController.h"
#include "game/ui/PopupLayout.h"
#include "tests/game/gameplay/CatalogueFolder.h"
#include "tests/game/ui/ManagersFixture.h"

namespace PTQ {

// The analytics events raised without parameters.
struct PlainEventRecorder {
    engine::Lifetime life;
    std::vector<std::string> names;
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnEvent(const std::string& name) { names.push_back(name); }
};

// The gameplay controller over the small three-chapter catalogue (levels 0; 1-4; 5-9), the
// shipped remote defaults with a test's own values on top, and the pages a test names, each
// writing down what it is shown with. Online, tutorial done, nothing completed but the tutorial.
struct LevelFlowFixture : ManagersFixture {
    CatalogueFolder folder;
    GameController* controller = nullptr;
    ScreenManager* screens = nullptr;
    PopupManager* popups = nullptr;
    PlainEventRecorder plainEvents;

    LevelFlowFixture() {
        GameEvents::OnLogAnalyticsEventOnly.Add(&plainEvents, &PlainEventRecorder::OnEvent);
        GameConstants::IsInternetConnected = true;
        Preferences::SetIsTutorialCompleted(true);
    }
    ~LevelFlowFixture() override {
        GameEvents::Clear();
        GameEvents::OnLanguageChanged.Clear();
        GameConstants::IsInternetConnected = false;
        GameConstants::isReplayingLevel = false;
        GameConstants::hasChallengeRetryUsed = false;
        GameConstants::ChallengeRewardedVideoStarted = false;
        GameConstants::isMysteryGiftCheckFinished = false;
        GameConstants::selectedPack.reset();
        GameConstants::StartLevelFrom.clear();
        GameConstants::AssetLoadingFrom.clear();
    }

    void Build(const nlohmann::json& remote = nlohmann::json::object(),
               std::initializer_list<const char*> pages = {"main", "game"},
               std::initializer_list<const char*> popupIds = {}) {
        std::ifstream shipped(std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data/config/remote_defaults.json");
        nlohmann::json defaults = nlohmann::json::parse(shipped);
        if (remote.is_object()) {
            defaults.update(remote);
        }
        const std::filesystem::path file = folder.Root() / "remote_defaults.json";
        std::ofstream(file) << defaults.dump();
        engine::GameObject::Create("RemoteConfig").AddComponent<RemoteConfigInitialize>(file);
        for (const char* id : pages) {
            ScreenManager::RegisterTemplate(id, Page(id, Fade(0.1f), Fade(0.1f)));
        }
        screens = &MakeScreenManager();
        for (const char* id : popupIds) {
            PopupManager::RegisterTemplate(id, engine::Template(id, [](engine::GameObject& root) {
                PopupLayout::Frame(root, root.AddComponent<Popup>(), {800, 600});
            }));
        }
        popups = &MakePopupManager();
        controller = &engine::GameObject::Create("GameController").AddComponent<GameController>(folder.Load());
        controller->SetLastCompletedLevelNumber(0);
    }

    LevelData& Level(int number) {
        for (PackInfo& pack : controller->PackInfos()) {
            for (LevelData& level : pack.LevelDatas()) {
                if (level.GameLevelNumber() == number) {
                    return level;
                }
            }
        }
        throw std::out_of_range("no level " + std::to_string(number));
    }
    PackInfo& Chapter(int index) { return controller->PackInfos().at(static_cast<std::size_t>(index)); }
    // The game level number in play, or -1.
    int Playing() const {
        const auto& level = controller->CurrentActiveLevel();
        return level && level->Level() != nullptr ? level->Level()->GameLevelNumber() : -1;
    }
    // Progress a level would have had from an earlier visit.
    LevelSaveData& Progress(int number) {
        return controller->LevelSaveDatas().try_emplace(Level(number).Id(), Level(number)).first->second;
    }
    // What the page was shown with, each time it was.
    std::vector<std::string> Shown(std::string_view page) {
        std::vector<std::string> showings;
        for (const std::string& call : ManagersFixture::Page(*screens, page).calls) {
            if (call.starts_with("showing")) {
                showings.push_back(call);
            }
        }
        return showings;
    }
    bool Heard(const std::string& line) const {
        return std::find(hub.events.begin(), hub.events.end(), line) != hub.events.end() ||
               std::find(plainEvents.names.begin(), plainEvents.names.end(), line) != plainEvents.names.end();
    }

    // Every board word of the level in play found, as the judging leaves the progress, and
    // the board checked.
    void FindEveryWord() {
        const ActiveLevel level = *controller->CurrentActiveLevel();
        for (const WordData& word : level.Level()->Words()) {
            level.Progress()->foundWords.push_back(word.Word());
        }
        controller->CheckForLevelCompleted(level);
    }
};

} // namespace PTQ
