#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include "engine/core/Component.h"
#include "game/core/GameEvents.h"

namespace engine {
class Scene;
}

namespace PTQ {

// Starts the attribution client once the player has consented to ads, forwards the game's
// attribution events to it while the game scene is loaded, and reports the first open once,
// after the client's first successful request. Made with the first scene and kept across loads.
class AppsFlyerHandler : public engine::Component {
public:
    static constexpr std::string_view LogTag = "[AppsFlyer]";

    explicit AppsFlyerHandler(std::string developerKey) : developerKey(std::move(developerKey)) {}

    static AppsFlyerHandler* Instance() { return instance; }

private:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnSceneLoaded(engine::Scene& scene);
    void AddHandlers();
    void RemoveHandlers();
    void InitializeAppsFlyer();
    void OnRequestResponse(int statusCode);
    void OnAFEventLogged(const std::string& eventName, const GameEvents::TextParameters& values);
    void OnAFEventLoggedNoParams(const std::string& eventName);

    std::string developerKey;
    bool isDuplicate = false;
    bool started = false;
    std::size_t sceneLoadedListener = 0;
    static inline AppsFlyerHandler* instance = nullptr;
};

} // namespace PTQ
