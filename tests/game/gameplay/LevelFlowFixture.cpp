/*
 * Builds the game a gameplay test plays in and gives shortcuts into it. The constructor sets the
 * starting state; Build then makes the remote config, the ads, the pages, the popups and last the
 * controller, so nothing that reaches through the controller works before it. FindEveryWord ends a
 * level without a board on screen. Much of the state is static, and the destructor resets it for
 * the next test.
 */
#include "tests/game/gameplay/LevelFlowFixture.h"
#include <nlohmann/json.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include "engine/core/GameObject.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/ui/PopupLayout.h"

namespace PTQ {

LevelFlowFixture::LevelFlowFixture() {
    GameEvents::OnLogAnalyticsEventOnly.Add(&plainEvents, &PlainEventRecorder::OnEvent);
    GameConstants::IsInternetConnected = true;
    Preferences::SetIsTutorialCompleted(true);
}

LevelFlowFixture::~LevelFlowFixture() {
    ads.reset();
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

void LevelFlowFixture::Build(const nlohmann::json& remote, std::initializer_list<const char*> pages,
                             const std::vector<const char*>& popupIds) {
    std::ifstream shipped(std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data/config/remote_defaults.json");
    nlohmann::json defaults = nlohmann::json::parse(shipped);
    // A bare {} for the remote values arrives as null, not as an empty object, and update would
    // throw on it.
    if (remote.is_object()) {
        // Top-level keys are replaced whole, so a nested value such as a reward range must be
        // given with all its parts.
        defaults.update(remote);
    }
    const std::filesystem::path file = folder.Root() / "remote_defaults.json";
    // The temporary stream closes with this statement, so the file is complete before the config
    // is given its path.
    std::ofstream(file) << defaults.dump();
    engine::GameObject::Create("RemoteConfig").AddComponent<RemoteConfigInitialize>(file);
    // Before anything drawn, so the pages and popups keep their order in one scene.
    ads.Start(app, nlohmann::json::object(), true);
    ads.LoadFirstAd();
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

void LevelFlowFixture::UseAds(platform::AdsBehaviour::Rewarded rewarded) {
    ads.Use(rewarded);
}

LevelData& LevelFlowFixture::Level(int number) {
    for (PackInfo& pack : controller->PackInfos()) {
        for (LevelData& level : pack.LevelDatas()) {
            if (level.GameLevelNumber() == number) {
                return level;
            }
        }
    }
    throw std::out_of_range("no level " + std::to_string(number));
}

int LevelFlowFixture::Playing() const {
    const auto& level = controller->CurrentActiveLevel();
    return level && level->Level() != nullptr ? level->Level()->GameLevelNumber() : -1;
}

// An entry already there is kept as it is. The reference dies when the level is completed, as that
// erases the entry.
LevelSaveData& LevelFlowFixture::Progress(int number) {
    return controller->LevelSaveDatas().try_emplace(Level(number).Id(), Level(number)).first->second;
}

std::vector<std::string> LevelFlowFixture::Shown(std::string_view page) {
    std::vector<std::string> showings;
    for (const std::string& call : ManagersFixture::Page(*screens, page).calls) {
        if (call.starts_with("showing")) {
            showings.push_back(call);
        }
    }
    return showings;
}

// Matches a whole line, parameters and their order included, against both recorders.
bool LevelFlowFixture::Heard(const std::string& line) const {
    return std::find(hub.events.begin(), hub.events.end(), line) != hub.events.end() ||
           std::find(plainEvents.names.begin(), plainEvents.names.end(), line) != plainEvents.names.end();
}

// Writes straight into the saved progress, so no score or bonus word comes with it. The level in
// play needs a progress entry.
void LevelFlowFixture::FindEveryWord() {
    const ActiveLevel level = *controller->CurrentActiveLevel();
    for (const WordData& word : level.Level()->Words()) {
        level.Progress()->foundWords.push_back(word.Word());
    }
    controller->CheckForLevelCompleted(level);
}

} // namespace PTQ
