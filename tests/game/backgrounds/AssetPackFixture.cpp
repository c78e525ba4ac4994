/*
 * Sets up a small game world for tests of asset pack downloads. The constructor fixes the global
 * state (online, tutorial done, English texts) and hooks the recorders to the static game events.
 * Build then makes the remote config, popup manager, controller and handler, so it has to run
 * before Chapter, Popup or OpenPopup, which go through pointers that are null until then. The
 * destructor clears the globals again so that the next test does not inherit them.
 */
#include "tests/game/backgrounds/AssetPackFixture.h"
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include "engine/assets/AssetLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/Theme.h"
#include "game/core/Preferences.h"
#include "game/gameplay/ChapterDownloadData.h"
#include "game/localization/LocalizationHandler.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/ui/PopupIDs.h"
#include "tests/TestDataDir.h"

namespace PTQ {

using Tormelin::Localization::LocalizationCollection;
using Tormelin::Localization::LocalizationHandler;

AssetPackFixture::AssetPackFixture() {
    GameConstants::IsInternetConnected = true;
    Preferences::SetIsTutorialCompleted(true);
    if (auto theme = engine::Theme::Load(DataDir() / "config/theme.json")) {
        engine::Theme::SetActive(std::move(*theme));
    }
    engine::Device::SetLanguageOverride("en");
    engine::GameObject::Create("Localization")
        .AddComponent<LocalizationHandler>(LocalizationCollection::Load(DataDir() / "localization"));
    GameEvents::OnGenericPopupShow.Add(&dialogs, &DialogRecorder::OnShow);
    GameEvents::OnLogAnalyticsEventOnly.Add(&plain, &PlainEvents::OnEvent);
}

AssetPackFixture::~AssetPackFixture() {
    GameEvents::Clear();
    GameConstants::IsInternetConnected = false;
    GameConstants::AssetLoadingFrom.clear();
    engine::AssetLibrary::Clear();
    engine::Device::Reset();
}

void AssetPackFixture::Build(const std::vector<std::string>& packs, const nlohmann::json& remote) {
    std::ifstream shipped(DataDir() / "config/remote_defaults.json");
    nlohmann::json defaults = nlohmann::json::parse(shipped);
    // The merge works on top-level keys: a nested object in the test's values replaces the shipped
    // one whole, and keys the test leaves out keep their shipped value.
    defaults.update(remote);
    const std::filesystem::path file = folder.Root() / "remote_defaults.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // component below is given the path.
    std::ofstream(file) << defaults.dump();
    engine::GameObject::Create("RemoteConfig").AddComponent<RemoteConfigInitialize>(file);
    PopupManager::RegisterTemplate(std::string(PopupIDs::assetProgressPopup), UIAssetLoadingPopup::MakeTemplate());
    popups = &MakePopupManager();
    controller = &engine::GameObject::Create("GameController").AddComponent<GameController>(folder.Load());
    controller->SetLastCompletedLevelNumber(0);
    for (std::size_t index = 0; index < packs.size(); ++index) {
        Chapter(static_cast<int>(index)).assetBundleName = packs[index];
        // Chapter 0 is left out, so an empty pack name there sets no background prefab.
        if (packs[index].empty() && index > 0) {
            // Built-in art ships with the game.
            Chapter(static_cast<int>(index)).bgPrefab = Chapter(static_cast<int>(index)).BackgroundName();
        }
    }
    handler = &engine::GameObject::Create("AssetBundleHandler").AddComponent<AssetBundleHandler>();
    // Drops the events raised while building, so Heard reports just what the test itself causes.
    hub.events.clear();
}

UIAssetLoadingPopup& AssetPackFixture::Popup() const {
    for (const PopupManager::PopupInfo& info : popups->popupInfos) {
        if (info.popupId == PopupIDs::assetProgressPopup) {
            // The cast is unchecked and relies on Build having registered this id with the
            // UIAssetLoadingPopup template.
            return *static_cast<UIAssetLoadingPopup*>(info.popup);
        }
    }
    throw std::runtime_error("no asset_download popup");
}

void AssetPackFixture::OpenPopup(int chapter) {
    popups->Show(PopupIDs::assetProgressPopup, RecordData(ChapterDownloadData{chapter, Chapter(chapter).packName}),
                 [this](bool cancelled, const UIData&) { closes.push_back(cancelled ? "cancelled" : "arrived"); });
}

std::vector<std::string> AssetPackFixture::Heard(const std::string& start) const {
    std::vector<std::string> lines;
    for (const std::string& line : hub.events) {
        if (line.starts_with(start)) {
            lines.push_back(line);
        }
    }
    return lines;
}

PackScript AssetPackFixture::Delivers(double seconds, const std::vector<std::string>& chapters) {
    PackScript script;
    script.seconds = seconds;
    // Each name yields one texture and one template: "quietbrook" gives "quietbrook_thumb" and
    // "quietbrook_bg".
    for (const std::string& chapter : chapters) {
        script.textures.push_back(chapter + "_thumb");
        script.templates.push_back(chapter + "_bg");
    }
    return script;
}

} // namespace PTQ
