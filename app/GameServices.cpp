/*
 * Reads one platform file, builds each local service client from it, then publishes those clients
 * through static Use calls and registers the frame services with the app. The clients are members
 * of GameServices while the statics receive only their addresses, so the destructor has to take
 * every address back before the members go. The platform file is loaded first because nearly
 * everything after it is configured from it. Services are added in stage order and removed in
 * exactly the reverse order, so both lists change together.
 */
#include "app/GameServices.h"
#include "engine/anim/TweenRunner.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/FolderAssetBundle.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/LocalTransport.h"
#include "engine/net/NetworkReachability.h"
#include "engine/net/WebRequest.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextureLoader.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/core/DataAssetUtilities.h"
#include "platform/backend/BackendServices.h"
#include "platform/common/DeviceBehaviour.h"
#include "platform/network/NetworkBehaviour.h"

namespace PTQ {

namespace {

// Lets the launch setup override the account named in the platform file. It is a free function
// because it runs in the member initializer list, where the object is still being built.
platform::GamesBehaviour GamesFor(const platform::PlatformFile& file, const std::filesystem::path& serverFolder,
                                  const GameServices::Setup& setup) {
    platform::GamesBehaviour behaviour = platform::GamesBehaviour::From(file, serverFolder);
    // An engaged optional wins even when its string is empty, which is how a caller says that
    // nobody is signed in. Only nullopt keeps the platform file's account.
    if (setup.gamesAccount) {
        behaviour.player = *setup.gamesAccount;
    }
    return behaviour;
}

// Supplies the folder to use when the platform file names none: the setup's own if given, else the
// one fixed by the build.
platform::AssetPackBehaviour AssetsFor(const platform::PlatformFile& file, const GameServices::Setup& setup) {
    return platform::AssetPackBehaviour::From(file,
                                              setup.packDir.empty() ? GameServices::DefaultPackFolder() : setup.packDir);
}

} // namespace

std::filesystem::path GameServices::DefaultPackFolder() {
    // The path is a macro set at build time, so it is fixed in the binary and does not follow the
    // binary when it is moved.
    return GLYPHSTEAD_DEFAULT_PACK_DIR;
}

// Members are initialised in the order the header declares them, whatever the order here.
// platformFile must stay declared before backendBehaviour, and both before the clients, because
// the clients' arguments read the file and backendBehaviour.serverFolder. Moving a declaration in
// the header could hand a client a folder that is not constructed yet.
GameServices::GameServices(engine::App& app, engine::Renderer& renderer, std::shared_ptr<engine::FontLibrary> fonts,
                           engine::InputSource* source, const Setup& setup)
    : app(app),
      ui(&renderer),
      platformFile(platform::PlatformFile::Load(setup.platformFile)),
      backendBehaviour(platform::BackendBehaviour::From(platformFile, setup.userDir, setup.serverDir)),
      backend(backendBehaviour),
      remoteConfig(backendBehaviour),
      games(GamesFor(platformFile, backendBehaviour.serverFolder, setup),
            setup.adPages ? platform::LocalGamesClient::Presentation::Page
                          : platform::LocalGamesClient::Presentation::Scripted),
      auth(platform::AuthBehaviour::From(platformFile, setup.userDir, backendBehaviour.serverFolder)),
      database(platform::DatabaseBehaviour::From(platformFile, backendBehaviour.serverFolder)),
      ads(platform::AdsBehaviour::From(platformFile),
          setup.adPages ? platform::LocalAdClient::Presentation::Page : platform::LocalAdClient::Presentation::Scripted),
      store(platform::StoreBehaviour::From(platformFile, setup.dataDir, setup.userDir),
            setup.adPages ? platform::LocalStoreClient::Presentation::Sheet
                          : platform::LocalStoreClient::Presentation::Scripted),
      analytics(platform::AnalyticsBehaviour::From(platformFile, setup.userDir, backendBehaviour.serverFolder)),
      social(platform::SocialBehaviour::From(platformFile)),
      attribution(platform::AttributionBehaviour::From(platformFile)),
      notifications(platform::NotificationBehaviour::From(platformFile, setup.userDir)),
      assets(AssetsFor(platformFile, setup), setup.userDir,
             setup.openBundle ? setup.openBundle : platform::LocalAssetPackClient::BundleOpener(&engine::FolderAssetBundle::Open)) {
    platform::DeviceBehaviour::From(platformFile).Apply();
    // The fonts are moved on here, so the parameter is empty for the rest of the constructor.
    UseLooks(setup.dataDir, std::move(fonts));
    engine::TextureLoader::UseRenderer(&renderer);
    // A picture the game saves under a bare name lands in the player's folder.
    engine::ScreenCapture::Use(&renderer, setup.userDir);
    DataAssetUtilities::SetResourcesFolder(setup.dataDir / "assets");
    UseNetwork(setup);
    // From here on code elsewhere reaches the clients through these statics. Each Use needs its
    // matching nullptr call in the destructor.
    platform::BackendServices::Use(&backend, &remoteConfig);
    platform::BackendServices::UseAccounts(&auth, &database);
    platform::GamesClient::Use(&games);
    platform::AdClient::Use(&ads);
    platform::StoreClient::Use(&store);
    platform::AnalyticsClient::Use(&analytics);
    UseAppClients();
    // Without a source the input service is still added below, so a test can inject input into it.
    if (source != nullptr) {
        input.AddSource(*source);
    }
    app.AddService(input);
    // The UI's render stage presents the frame, so a service that must act after the picture is
    // shown, such as the audio opener below, has to be added after it.
    app.AddService(ui);
    engine::TweenRunner::Install(app);
    app.AddService(analytics);
    app.AddService(saveHook);
    const std::filesystem::path sounds = setup.dataDir / "sounds";
    if (setup.audible) {
        // The backend is shared: audio keeps one reference for the scenes, and the opener takes
        // the other to switch the device in later. audio is assigned before the move, which leaves
        // deferred empty.
        auto deferred = std::make_shared<engine::DeferredAudioBackend>(sounds);
        audio = deferred;
        // emplace builds the opener inside the optional member and returns a reference to it, so
        // the registered object lives as long as this one.
        app.AddService(audioOpener.emplace(std::move(deferred), sounds));
    } else {
        audio = std::make_shared<engine::SilentAudioBackend>(sounds);
    }
}

// Undoes the constructor while the app and the renderer still exist, so the caller must keep both
// alive until this has returned. The services leave the app first, and only then are the clients
// and the engine's shared state withdrawn.
GameServices::~GameServices() {
    engine::ScreenCapture::Use(nullptr, {});
    // The opener exists only in an audible run, so the optional also tells whether there is a
    // service to remove.
    if (audioOpener) {
        app.RemoveService(*audioOpener);
    }
    app.RemoveService(saveHook);
    app.RemoveService(analytics);
    app.RemoveService(engine::TweenRunner::Instance());
    app.RemoveService(ui);
    app.RemoveService(input);
    platform::AnalyticsClient::Use(nullptr);
    platform::AssetPackClient::Use(nullptr);
    platform::NotificationClient::Use(nullptr);
    platform::AttributionClient::Use(nullptr);
    platform::SocialClient::Use(nullptr);
    platform::StoreClient::Use(nullptr);
    platform::AdClient::Use(nullptr);
    platform::GamesClient::Use(nullptr);
    platform::BackendServices::UseAccounts(nullptr, nullptr);
    platform::BackendServices::Use(nullptr, nullptr);
    engine::NetworkReachability::Force(std::nullopt);
    engine::WebRequest::SetTransport(nullptr);
    engine::Text::UseFonts(nullptr);
    // The art was made in this renderer and must not outlive it.
    engine::AssetLibrary::Clear();
    // The renderer belongs to the caller, who is free to destroy it after this, so no pointer to
    // it may remain.
    engine::TextureLoader::UseRenderer(nullptr);
    platform::DeviceBehaviour::Clear();
}

// The stand-in network is always there, so a headless run is online on every machine alike;
// whether its server answers is the platform file's to say.
void GameServices::UseNetwork(const Setup& setup) {
    if (setup.offline) {
        networkName = "offline";
        engine::NetworkReachability::Force(false);
    } else if (setup.realNetwork && !platformFile.HasSection("network")) {
        networkName = "network through libcurl";
        engine::WebRequest::SetTransport(std::make_shared<engine::CurlTransport>());
        // Unlike the other two branches, this one pins neither online nor offline.
        engine::NetworkReachability::Force(std::nullopt);
    } else {
        networkName = "network through the local stand-in";
        auto transport = std::make_shared<engine::LocalTransport>();
        // Configured before the transport is handed over, since the move below leaves the local
        // pointer empty.
        platform::NetworkBehaviour::From(platformFile).Configure(*transport);
        engine::WebRequest::SetTransport(std::move(transport));
        engine::NetworkReachability::Force(true);
    }
}

// A client added here also needs its reset in the destructor.
void GameServices::UseAppClients() {
    platform::SocialClient::Use(&social);
    platform::AttributionClient::Use(&attribution);
    platform::NotificationClient::Use(&notifications);
    platform::AssetPackClient::Use(&assets);
}

void GameServices::UseLooks(const std::filesystem::path& dataDir, std::shared_ptr<engine::FontLibrary> fonts) {
    engine::Text::UseFonts(std::move(fonts));
    // A missing or broken theme does not stop the start: the error is logged and setup goes on to
    // the sorting layers.
    if (auto theme = engine::Theme::Load(dataDir / "config/theme.json")) {
        engine::Theme::SetActive(std::move(*theme));
    } else {
        engine::Log::Error("[App] the theme could not be read; themed colours show as magenta");
    }
    engine::SortingLayers::Configure({"Background", "Default", "Screens", "Hud", "Popups", "Overlay"});
}

} // namespace PTQ
