#pragma once
#include <cstddef>
#include <string>
#include "engine/core/Component.h"

namespace engine {
class Scene;
}

namespace PTQ {

// Reports at the next launch, once the backend is ready, that the app was sent to the
// background and never resumed, with the screen it was left on. Made with the first scene and
// kept across loads.
class AppQuitsHandler : public engine::Component {
public:
    void OnFirebaseInitialized();

private:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void OnSceneLoaded(engine::Scene& scene);

    bool wasPausedLastSession = false;
    std::string wasForegroundedFrom;
    bool isDuplicate = false;
    std::size_t sceneLoadedListener = 0;
    static inline AppQuitsHandler* instance = nullptr;
};

} // namespace PTQ
