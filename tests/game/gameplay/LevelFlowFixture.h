#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/core/Lifetime.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/PackInfo.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "platform/ads/AdsBehaviour.h"
#include "tests/game/gameplay/CatalogueFolder.h"
#include "tests/game/monetization/PlannedAdService.h"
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
// A test that calls UseAds before Build plays with a started ad service, made before the
// controller as the splash makes it before the game.
struct LevelFlowFixture : ManagersFixture {
    CatalogueFolder folder;
    GameController* controller = nullptr;
    ScreenManager* screens = nullptr;
    PopupManager* popups = nullptr;
    PlainEventRecorder plainEvents;
    PlannedAdService ads;

    LevelFlowFixture();
    ~LevelFlowFixture() override;

    void Build(const nlohmann::json& remote = nlohmann::json::object(),
               std::initializer_list<const char*> pages = {"main", "game"},
               const std::vector<const char*>& popupIds = {});
    // How rewarded ads end from now on (half a second to start and to open an ad); each rewarded
    // ad the local service fills is loaded before the test goes on.
    void UseAds(platform::AdsBehaviour::Rewarded rewarded);

    LevelData& Level(int number);
    PackInfo& Chapter(int index) { return controller->PackInfos().at(static_cast<std::size_t>(index)); }
    // The game level number in play, or -1.
    int Playing() const;
    // Progress a level would have had from an earlier visit.
    LevelSaveData& Progress(int number);
    // What the page was shown with, each time it was.
    std::vector<std::string> Shown(std::string_view page);
    bool Heard(const std::string& line) const;
    // Every board word of the level in play found, as the judging leaves the progress, and
    // the board checked.
    void FindEveryWord();

private:
};

} // namespace PTQ
