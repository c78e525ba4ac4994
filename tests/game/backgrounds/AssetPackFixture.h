#pragma once
#include <functional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/core/Lifetime.h"
#include "game/backgrounds/AssetBundleHandler.h"
#include "game/backgrounds/UIAssetLoadingPopup.h"
#include "game/core/PackInfo.h"
#include "game/gameplay/GameController.h"
#include "tests/game/backgrounds/ScriptedPackClient.h"
#include "tests/game/gameplay/CatalogueFolder.h"
#include "tests/game/ui/ManagersFixture.h"

namespace PTQ {

// What the generic dialog was asked to show, with its buttons' actions.
struct DialogRecorder {
    engine::Lifetime life;
    std::vector<std::vector<std::string>> shown;
    std::vector<GameEvents::Callback> lastActions;
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnShow(const std::vector<std::string>& values, const std::vector<GameEvents::Callback>& actions) {
        shown.push_back(values);
        lastActions = actions;
    }
};

// The analytics events raised without parameters.
struct PlainEvents {
    engine::Lifetime life;
    std::vector<std::string> names;
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnEvent(const std::string& name) { names.push_back(name); }
};

// Five chapters (levels 0; 1-2; 3-4; 5-6; 7-8: Tutorial, Meadow, Brook, Pines, Harbour) in
// English, the shipped remote defaults with a test's values on top, the shipped texts, the popup
// manager with the real "asset_download", the gameplay controller, a scripted delivery service
// and the download handler. Online, tutorial done.
struct AssetPackFixture : ManagersFixture {
    CatalogueFolder folder{std::vector<int>{1, 2, 2, 2, 2}};
    ScriptedPackClient client;
    DialogRecorder dialogs;
    PlainEvents plain;
    GameController* controller = nullptr;
    PopupManager* popups = nullptr;
    AssetBundleHandler* handler = nullptr;

    AssetPackFixture();
    ~AssetPackFixture() override;

    // packs[i] is chapter i's pack name (empty: built in); the handler is made last.
    void Build(const std::vector<std::string>& packs, const nlohmann::json& remote = nlohmann::json::object());
    PackInfo& Chapter(int index) { return controller->PackInfos().at(static_cast<std::size_t>(index)); }
    UIAssetLoadingPopup& Popup() const;
    // Opens "asset_download" for the chapter as the openers do; the close is written down.
    void OpenPopup(int chapter);
    std::vector<std::string> closes;
    // The analytics lines heard that start with the text.
    std::vector<std::string> Heard(const std::string& start) const;
    // A script that delivers the chapter's art (thumbnail and background) after the seconds.
    static PackScript Delivers(double seconds, const std::vector<std::string>& chapters);
};

} // namespace PTQ
