#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include "app/AudioDeviceOpener.h"
#include "app/SettingsSaveHook.h"
#include "engine/input/InputService.h"
#include "engine/ui/UIService.h"
#include "platform/ads/LocalAdClient.h"
#include "platform/assets/LocalAssetPackClient.h"
#include "platform/backend/BackendBehaviour.h"
#include "platform/backend/LocalAnalyticsClient.h"
#include "platform/backend/LocalAuthClient.h"
#include "platform/backend/LocalBackendClient.h"
#include "platform/backend/LocalDatabaseClient.h"
#include "platform/backend/LocalRemoteConfigClient.h"
#include "platform/common/PlatformFile.h"
#include "platform/attribution/LocalAttributionClient.h"
#include "platform/games/LocalGamesClient.h"
#include "platform/notifications/LocalNotificationClient.h"
#include "platform/social/LocalSocialClient.h"
#include "platform/store/LocalStoreClient.h"

namespace engine {
class App;
class AudioBackend;
class FontLibrary;
class InputSource;
class Renderer;
} // namespace engine

namespace PTQ {

// The layers the game's frame needs, plugged into an app in stage order: input, then the UI
// (events, layout, drawing into the renderer), tweens and clips, and the settings save after
// pause and quit; plus the fonts and theme the UI reads, the network and the local stand-ins for
// the outside services. The game binary and the end-to-end tests wire the same set.
class GameServices {
public:
    struct Setup {
        std::filesystem::path dataDir;
        // The behaviour file of the local service stand-ins; empty for their defaults.
        std::filesystem::path platformFile;
        bool offline = false;
        // Plays through the sound device when there is one, opened once the first frame is
        // shown; otherwise (and in tests) silently.
        bool audible = false;
        // Web requests go out through libcurl; otherwise the local network stand-in answers
        // them as the platform file's "network" section says, and the device counts as online
        // unless offline is set.
        bool realNetwork = false;
        // Full-screen ads open the placeholder page the player closes, purchases the store's
        // sheet the player confirms or cancels, and the achievements view its page; otherwise
        // ads and purchases end as the platform file's "ads" and "store" sections script them and
        // the view is only recorded.
        bool adPages = false;
        // The player's folder, where the store keeps its receipts and the notification service
        // its state unless the platform file names other places.
        std::filesystem::path userDir = {};
        // The services' side (what their servers took) when the platform file names no
        // "serverFolder"; empty for "server" in the player's folder.
        std::filesystem::path serverDir = {};
        // The games account signed in on this device ("ana"; empty for none) over the platform
        // file's.
        std::optional<std::string> gamesAccount = std::nullopt;
        // The folder whose manifest.json lists the packs the delivery service hands out; empty for
        // the build's (DefaultPackFolder), and the platform file's "assets.folder" goes before it.
        std::filesystem::path packDir = {};
        // Opens a delivered pack's folder as a bundle; empty for engine::FolderAssetBundle::Open.
        platform::LocalAssetPackClient::BundleOpener openBundle = {};
    };

    // The packs the build wrote (its art_packs target).
    static std::filesystem::path DefaultPackFolder();

    // source: the desktop's events, or nullptr when a test injects input itself.
    GameServices(engine::App& app, engine::Renderer& renderer, std::shared_ptr<engine::FontLibrary> fonts,
                 engine::InputSource* source, const Setup& setup);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    engine::UIService& UI() { return ui; }
    // "offline", "network through libcurl" or "network through the local stand-in".
    const std::string& NetworkName() const { return networkName; }
    const std::shared_ptr<engine::AudioBackend>& Audio() const { return audio; }
    platform::LocalAdClient& Ads() { return ads; }
    platform::LocalStoreClient& Store() { return store; }
    platform::LocalBackendClient& Backend() { return backend; }
    platform::LocalGamesClient& Games() { return games; }
    platform::LocalAuthClient& Auth() { return auth; }
    platform::LocalAnalyticsClient& Analytics() { return analytics; }
    // The cloud database, whose server's file is in the server folder.
    platform::LocalDatabaseClient& Database() { return database; }
    // Where the stand-ins keep their servers' side.
    const std::filesystem::path& ServerFolder() const { return backendBehaviour.serverFolder; }
    platform::LocalSocialClient& Social() { return social; }
    platform::LocalAttributionClient& Attribution() { return attribution; }
    platform::LocalNotificationClient& Notifications() { return notifications; }
    // The art-pack delivery service, with the packs it delivered into the player's folder.
    platform::LocalAssetPackClient& Assets() { return assets; }

private:
    void UseNetwork(const Setup& setup);
    // The social, attribution, notification and asset-pack clients.
    void UseAppClients();
    static void UseLooks(const std::filesystem::path& dataDir, std::shared_ptr<engine::FontLibrary> fonts);

    engine::App& app;
    engine::InputService input;
    engine::UIService ui;
    SettingsSaveHook saveHook;
    const platform::PlatformFile platformFile;
    std::string networkName;
    const platform::BackendBehaviour backendBehaviour;
    platform::LocalBackendClient backend;
    platform::LocalRemoteConfigClient remoteConfig;
    platform::LocalGamesClient games;
    platform::LocalAuthClient auth;
    platform::LocalDatabaseClient database;
    platform::LocalAdClient ads;
    platform::LocalStoreClient store;
    platform::LocalAnalyticsClient analytics;
    platform::LocalSocialClient social;
    platform::LocalAttributionClient attribution;
    platform::LocalNotificationClient notifications;
    platform::LocalAssetPackClient assets;
    std::shared_ptr<engine::AudioBackend> audio;
    std::optional<AudioDeviceOpener> audioOpener;
};

} // namespace PTQ
