#pragma once
#include <string>

namespace engine {

// A scene load in the background. Progress climbs to 0.9 and holds there until
// allowSceneActivation is true; the scene then takes over at the end of that frame and
// progress reads 1.
class AsyncOperation {
public:
    explicit AsyncOperation(std::string sceneName) : sceneName(std::move(sceneName)) {}

    bool allowSceneActivation = true;

    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    // The scene name was not registered: done at once, nothing loaded.
    bool Failed() const { return failed; }
    const std::string& SceneName() const { return sceneName; }

private:
    friend class SceneManager;
    std::string sceneName;
    float progress = 0.0f;
    bool done = false;
    bool failed = false;
    long long requestFrame = 0;
    long long loadedFrame = 0;
};

} // namespace engine
