#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/AsyncOperation.h"
#include "engine/core/LifetimeToken.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;

using SceneBuilder = std::function<void(Scene&)>;

// Scenes by name. Loads happen at the end of the frame: the active scene is torn down (objects
// kept with DontDestroyOnLoad stay), the builder makes the new one, its objects wake, then the
// scene-loaded listeners run; Start follows at the next frame. The App owns the instance; the
// static calls act on the running App's.
class SceneManager {
public:
    static void Register(std::string name, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);

    // Replaces the active scene at the end of this frame. An unknown name is logged and ignored.
    // Loads asked for together happen one per frame, in the order asked.
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    static Scene& ActiveScene();
    // The scene that holds the objects kept across loads.
    static Scene& PersistentScene();
    // Moves the object's root into the persistent scene.
    static void DontDestroyOnLoad(GameObject& object);

    static std::size_t AddSceneLoadedListener(LifetimeToken owner, std::function<void(Scene&)> listener);
    static void RemoveSceneLoadedListener(std::size_t id);

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

private:
    friend class App;

    static SceneManager& Instance();
    // The end-of-frame step: advances a pending load and activates it when it may.
    void Step(long long frame);
    void Activate(AsyncOperation& operation);
    void TearDownAll();

    std::map<std::string, SceneBuilder, std::less<>> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::deque<std::shared_ptr<AsyncOperation>> pending;
    ListenerList<Scene&> listeners;
};

} // namespace engine
