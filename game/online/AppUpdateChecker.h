#pragma once
#include <cstddef>
#include "engine/core/Component.h"
#include "game/core/AppUpdateData.h"

namespace engine {
class Scene;
}

namespace PTQ {

// Compares the installed version with the latest and minimum ones of "latest_app_version" when
// the start-up asks, and opens the update popup for an older build; at each launch it reports
// an update completed since the last one. Made with the first scene and kept across loads.
class AppUpdateChecker : public engine::Component {
public:
    static constexpr std::string_view LogTag = "[AppUpdate]";

    AppUpdateData updateData;

    void CheckVersion();
    void OnRemoteDataFetched();

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnSceneLoaded(engine::Scene& scene);
    void AddHandlers();
    void RemoveHandlers();
    static void ReportCompletedUpdate();

    bool isDuplicate = false;
    std::size_t sceneLoadedListener = 0;
    static inline AppUpdateChecker* instance = nullptr;
};

} // namespace PTQ
