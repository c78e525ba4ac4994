#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// One loaded scene: a name and its root objects in order. Built by the builder registered with
// SceneManager; while it builds, nothing in it wakes, so Awake sees the whole scene.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    GameObject& CreateObject(std::string objectName);
    std::size_t RootCount() const { return roots.size(); }
    std::vector<GameObject*> RootObjects() const;
    GameObject* FindRoot(std::string_view objectName) const;
    bool IsBuilding() const { return building; }

private:
    friend class GameObject;
    friend class SceneManager;

    // Destroys every root now, with their OnDisable and OnDestroy.
    void TearDown();

    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
    bool building = false;
};

} // namespace engine
