#include "app/GameServices.h"
#include "engine/anim/TweenRunner.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/NetworkReachability.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/core/DataAssetUtilities.h"
#include "platform/backend/BackendServices.h"

namespace PTQ {

GameServices::GameServices(engine::App& app, engine::Renderer& renderer, std::shared_ptr<engine::FontLibrary> fonts,
                           engine::InputSource* source, const Setup& setup)
    : app(app),
      ui(&renderer),
      backendBehaviour(platform::BackendBehaviour::Load(setup.platformFile)),
      backend(backendBehaviour),
      remoteConfig(backendBehaviour) {
    UseLooks(setup.dataDir, std::move(fonts));
    DataAssetUtilities::SetResourcesFolder(setup.dataDir / "assets");
    UseNetwork(setup);
    platform::BackendServices::Use(&backend, &remoteConfig);
    if (source != nullptr) {
        input.AddSource(*source);
    }
    app.AddService(input);
    app.AddService(ui);
    engine::TweenRunner::Install(app);
    app.AddService(saveHook);
    const std::filesystem::path sounds = setup.dataDir / "sounds";
    if (setup.audible) {
        auto deferred = std::make_shared<engine::DeferredAudioBackend>(sounds);
        audio = deferred;
        app.AddService(audioOpener.emplace(std::move(deferred), sounds));
    } else {
        audio = std::make_shared<engine::SilentAudioBackend>(sounds);
    }
}

GameServices::~GameServices() {
    if (audioOpener) {
        app.RemoveService(*audioOpener);
    }
    app.RemoveService(saveHook);
    app.RemoveService(engine::TweenRunner::Instance());
    app.RemoveService(ui);
    app.RemoveService(input);
    platform::BackendServices::Use(nullptr, nullptr);
    engine::NetworkReachability::Force(std::nullopt);
    engine::WebRequest::SetTransport(nullptr);
    engine::Text::UseFonts(nullptr);
}

// The stand-in network is always there, so a headless run is online on every machine alike.
void GameServices::UseNetwork(const Setup& setup) {
    if (setup.offline) {
        engine::NetworkReachability::Force(false);
    } else if (setup.realNetwork) {
        engine::WebRequest::SetTransport(std::make_shared<engine::CurlTransport>());
        engine::NetworkReachability::Force(std::nullopt);
    } else {
        engine::NetworkReachability::Force(true);
    }
}

void GameServices::UseLooks(const std::filesystem::path& dataDir, std::shared_ptr<engine::FontLibrary> fonts) {
    engine::Text::UseFonts(std::move(fonts));
    if (auto theme = engine::Theme::Load(dataDir / "config/theme.json")) {
        engine::Theme::SetActive(std::move(*theme));
    } else {
        engine::Log::Error("[App] the theme could not be read; themed colours show as magenta");
    }
    engine::SortingLayers::Configure({"Background", "Default", "Screens", "Hud", "Popups", "Overlay"});
}

} // namespace PTQ
