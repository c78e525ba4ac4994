/*
 * Queues scene loads by name and carries them out one at a time from Step. A request only adds an
 * operation to pending; Step looks at the front one, and Activate tears down the active scene,
 * builds its replacement, wakes the roots and tells the listeners. Objects moved to the persistent
 * scene are outside that teardown. The static calls reach the shared state through the running
 * App, so they need one.
 */
#include "engine/core/SceneManager.h"
#include <exception>
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Marks a load that came from LoadScene: it activates at the end of the frame it was asked in.
constexpr long long immediateLoad = -1;

} // namespace

// Both scenes exist from the start, so ActiveScene has something to return before the first load.
SceneManager::SceneManager()
    : active(std::make_unique<Scene>("")), persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Instance() {
    return App::Current().Scenes();
}

void SceneManager::Register(std::string name, SceneBuilder builder) {
    Instance().builders.insert_or_assign(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) {
    const auto& builders = Instance().builders;
    return builders.find(name) != builders.end();
}

void SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("[SceneManager] no scene named '" + std::string(name) + "'");
        return;
    }
    auto operation = std::make_shared<AsyncOperation>(std::string(name));
    operation->requestFrame = immediateLoad;
    Instance().pending.push_back(std::move(operation));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<AsyncOperation>(std::string(name));
    if (!IsRegistered(name)) {
        Log::Error("[SceneManager] no scene named '" + std::string(name) + "'");
        // The caller gets an operation that is already done, so code waiting on done does not wait
        // forever for an unknown name.
        operation->failed = true;
        operation->done = true;
        return operation;
    }
    operation->requestFrame = Time::frameCount;
    Instance().pending.push_back(operation);
    return operation;
}

Scene& SceneManager::ActiveScene() {
    return *Instance().active;
}

Scene& SceneManager::PersistentScene() {
    return *Instance().persistent;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent != nullptr) {
        root = root->parent;
    }
    // Only roots are owned by a scene's list, so the whole tree moves with its topmost parent.
    Scene& keep = PersistentScene();
    // A child of an object already kept needs nothing, and says nothing.
    if (root->scene == &keep) {
        return;
    }
    if (root != &object) {
        Log::Warning("[SceneManager] DontDestroyOnLoad on '" + object.Name() + "' keeps its root '" + root->Name() + "'");
    }
    auto& roots = root->scene->roots;
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() == root) {
            // Ownership moves first, then the emptied slot is erased. The erase invalidates the
            // iterator, so the loop must stop here.
            keep.roots.push_back(std::move(*it));
            roots.erase(it);
            break;
        }
    }
    root->scene = &keep;
    // Kept while its scene was still being built: it wakes now rather than never.
    root->Propagate();
}

std::size_t SceneManager::AddSceneLoadedListener(LifetimeToken owner, std::function<void(Scene&)> listener) {
    return Instance().listeners.Add(std::move(owner), std::move(listener));
}

void SceneManager::RemoveSceneLoadedListener(std::size_t id) {
    Instance().listeners.Remove(id);
}

void SceneManager::Step(long long frame) {
    if (pending.empty()) {
        return;
    }
    // Sharing ownership keeps the operation alive after it leaves the queue, even if the caller
    // dropped its own pointer.
    const std::shared_ptr<AsyncOperation> operation = pending.front();
    if (operation->requestFrame != immediateLoad) {
        // The load itself is instant; activation waits a frame more, as after a background load.
        if (operation->progress < 0.9f) {
            // If the first Step on an async load gets frame 10, it only records 10 here;
            // activation can come at frame 11 at the earliest.
            operation->progress = 0.9f;
            operation->loadedFrame = frame;
            return;
        }
        // While activation is disallowed the operation stays at the front, so the loads queued
        // behind it wait too.
        if (!operation->allowSceneActivation || frame <= operation->loadedFrame) {
            return;
        }
    }
    // Removed before activation, so a load requested by a builder or listener joins the queue
    // behind the others and runs in a later Step.
    pending.pop_front();
    Activate(*operation);
}

void SceneManager::Activate(AsyncOperation& operation) {
    // The lookup cannot miss: both load calls check the name before queuing, and builders are
    // added or replaced but not removed. The copy keeps the running builder intact if it registers
    // its own name again.
    const SceneBuilder builder = builders.find(operation.sceneName)->second;
    // The old scene is still the active one while its teardown callbacks run; the new one is in
    // place before its builder starts.
    active->TearDown();
    active = std::make_unique<Scene>(operation.sceneName);
    Scene& scene = *active;
    scene.building = true;
    try {
        builder(scene);
    } catch (const std::exception& error) {
        // What was built before the throw is kept, and the load goes on to completion.
        Log::Exception("[SceneManager] building '" + scene.Name() + "' threw: " + error.what());
    }
    // Must be cleared before the roots propagate, because nothing wakes in a scene that is still
    // building.
    scene.building = false;
    // A root that keeps itself across loads as it wakes leaves this list, so walk a copy.
    std::vector<GameObject*> roots;
    roots.reserve(scene.roots.size());
    for (const auto& root : scene.roots) {
        roots.push_back(root.get());
    }
    for (GameObject* root : roots) {
        root->Propagate();
    }
    // The operation is complete before the listeners run, so they already see it as done.
    operation.progress = 1.0f;
    operation.done = true;
    Log::Info("[SceneManager] loaded '" + scene.Name() + "'");

    listeners.Invoke(
        [](const std::exception& error) {
            Log::Error(std::string("[SceneManager] a scene-loaded listener threw: ") + error.what());
        },
        scene);
}

void SceneManager::TearDownAll() {
    // Loads still waiting are dropped first. The persistent scene goes last, so its teardown has
    // not begun while the active scene's callbacks run.
    pending.clear();
    active->TearDown();
    persistent->TearDown();
}

} // namespace engine
