#pragma once
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/LifetimeToken.h"
#include "engine/core/Template.h"

namespace PTQ {

// Instances of one template kept under a container. The first idle (inactive) instance in
// creation order is handed out, else a new one is made; so the same few are reused and the pool
// only grows to the most ever in use at once. Instances that something else destroyed are
// forgotten, never handed out. Main thread only.
class ObjectPool {
public:
    ObjectPool(engine::Template objectPrefab, int initialSize, engine::GameObject* container);

    // A new empty object named `name` under containerParent, for a pool to keep its idle instances.
    static engine::GameObject& CreatePoolContainer(engine::GameObject* containerParent, std::string name);

    // Activated before it is returned.
    engine::GameObject& GetObject();
    // As GetObject, then moved under parent (its anchored place kept, not its world place).
    engine::GameObject& GetObject(engine::GameObject& parent);
    template <typename T>
    T* GetObject() { return GetObject().GetComponent<T>(); }
    template <typename T>
    T* GetObject(engine::GameObject& parent) { return GetObject(parent).GetComponent<T>(); }

    // Deactivates the instance and moves it back under the container.
    void ReturnObjectToPool(engine::GameObject& instance);
    // Returns every instance, handed out or not.
    void ReturnAllObjectsToPool();

    // Live instances made by this pool, in creation order.
    std::vector<engine::GameObject*> Instances() const;

private:
    struct Instance {
        engine::GameObject* object;
        engine::LifetimeToken life;
    };

    engine::GameObject& MakeInstance();
    engine::GameObject* Container() const;
    void ForgetDestroyed();

    engine::Template objectPrefab;
    std::vector<Instance> instantiatedObjects;
    engine::GameObject* parent = nullptr;
    engine::LifetimeToken parentLife;
};

} // namespace PTQ
