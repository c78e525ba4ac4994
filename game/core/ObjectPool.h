#pragma once
#include <cstddef>
#include <functional>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/LifetimeToken.h"
#include "engine/core/Template.h"

namespace PTQ {

// Instances of one template kept under a container. The first idle instance (never handed out,
// or given back) in creation order is handed out, else a new one is made; so the same few are
// reused and the pool only grows to the most ever in use at once. Handing one out costs the
// same however big the pool is, as a board asks for one per cell. Instances that something
// else destroyed are forgotten, never handed out. Main thread only.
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

    // Deactivates the instance and moves it back under the container; one this pool made is
    // idle again.
    void ReturnObjectToPool(engine::GameObject& instance);
    // Returns every instance, handed out or not.
    void ReturnAllObjectsToPool();

    // Live instances made by this pool, in creation order.
    std::vector<engine::GameObject*> Instances() const;

private:
    struct Instance {
        engine::GameObject* object;
        engine::LifetimeToken life;
        bool idle;
    };

    bool Alive(const Instance& instance) const;
    engine::GameObject& MakeInstance();
    engine::GameObject* Container() const;
    void MarkIdle(std::size_t index);
    void ForgetDestroyed();

    engine::Template objectPrefab;
    std::vector<Instance> instantiatedObjects;
    // Where each instance sits in instantiatedObjects.
    std::unordered_map<const engine::GameObject*, std::size_t> indexOf;
    // Indices of the idle instances, smallest on top: the first idle in creation order.
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> idleIndices;
    engine::GameObject* parent = nullptr;
    engine::LifetimeToken parentLife;
};

} // namespace PTQ
