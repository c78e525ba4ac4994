/*
 * Creates, lists, finds and destroys the root objects that a scene owns.
 */
#include "engine/core/Scene.h"
#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string objectName) {
    auto created = std::unique_ptr<GameObject>(new GameObject(std::move(objectName)));
    GameObject& object = *created;
    object.scene = this;
    roots.push_back(std::move(created));
    object.Propagate();
    object.rectTransform.CheckSize();
    return object;
}

// Returns a separate list, so callers can loop over it while roots are added or moved; its
// pointers do not keep the objects alive.
std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> result;
    result.reserve(roots.size());
    for (const auto& root : roots) {
        result.push_back(root.get());
    }
    return result;
}

GameObject* Scene::FindRoot(std::string_view objectName) const {
    for (const auto& root : roots) {
        if (root->Name() == objectName) {
            return root.get();
        }
    }
    return nullptr;
}

void Scene::TearDown() {
    // A teardown callback may add objects; they go too.
    while (!roots.empty()) {
        // DestroyNow has to take the object out of roots, or this loop would not end; the front is
        // read afresh each time.
        roots.front()->DestroyNow();
    }
}

} // namespace engine
