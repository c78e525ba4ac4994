/*
 * Lends out game objects and takes them back, tracking them by their index in a list kept in
 * creation order. A map leads from an object's address to its index, and a heap holds the idle
 * indices with the smallest on top. A request pops the heap until it meets a live instance and
 * makes a new one when none is left; a return looks up the index and pushes it again. Since map
 * and heap both hold indices, anything that shifts the list must renew both.
 */
#include "game/core/ObjectPool.h"

namespace PTQ {

ObjectPool::ObjectPool(engine::Template prefab, int initialSize, engine::GameObject* container)
    : objectPrefab(std::move(prefab)), parent(container), parentLife(container ? container->Token() : engine::LifetimeToken()) {
    for (int made = 0; made < initialSize; ++made) {
        MakeInstance().SetActive(false);
        MarkIdle(instantiatedObjects.size() - 1);
    }
}

engine::GameObject& ObjectPool::CreatePoolContainer(engine::GameObject* containerParent, std::string name) {
    engine::GameObject& container = engine::GameObject::Create(std::move(name));
    if (containerParent != nullptr) {
        container.SetParent(containerParent, true);
    }
    return container;
}

engine::GameObject* ObjectPool::Container() const {
    return parentLife.Alive() ? parent : nullptr;
}

bool ObjectPool::Alive(const Instance& instance) const {
    // The token is tested first, since the object pointer may only be followed while the object
    // still exists.
    return instance.life.Alive() && !instance.object->IsDestroyed();
}

engine::GameObject& ObjectPool::MakeInstance() {
    engine::GameObject& made = objectPrefab.Instantiate(Container());
    // The index is taken before the push, so it is the new entry's own. Assigning also replaces a
    // stale entry when the new object got a destroyed one's address.
    indexOf[&made] = instantiatedObjects.size();
    instantiatedObjects.push_back({&made, made.Token(), false});
    return made;
}

void ObjectPool::MarkIdle(std::size_t index) {
    Instance& instance = instantiatedObjects[index];
    // The flag keeps an index from entering the heap twice, which would lend one object to two
    // callers.
    if (instance.idle || !Alive(instance)) {
        return;
    }
    instance.idle = true;
    idleIndices.push(index);
}

// Destroyed instances are dropped lazily when they reach the top of the idle queue; this sweep,
// on a full return, keeps the list from filling with them.
void ObjectPool::ForgetDestroyed() {
    std::erase_if(instantiatedObjects, [this](const Instance& instance) { return !Alive(instance); });
    // Erasing moves later entries down: with 0, 1 and 2 held and 1 destroyed, the old 2 is now 1.
    indexOf.clear();
    for (std::size_t index = 0; index < instantiatedObjects.size(); ++index) {
        indexOf[instantiatedObjects[index].object] = index;
    }
}

engine::GameObject& ObjectPool::GetObject() {
    while (!idleIndices.empty()) {
        // If 2 is returned before 0, 0 is still on top and goes out first.
        Instance& instance = instantiatedObjects[idleIndices.top()];
        idleIndices.pop();
        instance.idle = false;
        if (Alive(instance)) {
            instance.object->SetActive(true);
            return *instance.object;
        }
    }
    engine::GameObject& made = MakeInstance();
    made.SetActive(true);
    return made;
}

engine::GameObject& ObjectPool::GetObject(engine::GameObject& newParent) {
    engine::GameObject& handed = GetObject();
    handed.SetParent(&newParent, false);
    return handed;
}

void ObjectPool::ReturnObjectToPool(engine::GameObject& instance) {
    instance.SetActive(false);
    instance.SetParent(Container(), false);
    const auto found = indexOf.find(&instance);
    // The address may be a destroyed instance's, now another object's: that one is not ours.
    if (found != indexOf.end() && instantiatedObjects[found->second].life.Alive()) {
        MarkIdle(found->second);
    }
}

void ObjectPool::ReturnAllObjectsToPool() {
    ForgetDestroyed();
    // The old indices may no longer fit after the sweep, so the heap is emptied; the flags must be
    // reset with it, or MarkIdle would skip those instances.
    idleIndices = {};
    for (Instance& instance : instantiatedObjects) {
        instance.idle = false;
    }
    for (std::size_t index = 0; index < instantiatedObjects.size(); ++index) {
        ReturnObjectToPool(*instantiatedObjects[index].object);
    }
}

std::vector<engine::GameObject*> ObjectPool::Instances() const {
    std::vector<engine::GameObject*> live;
    for (const Instance& instance : instantiatedObjects) {
        if (Alive(instance)) {
            live.push_back(instance.object);
        }
    }
    return live;
}

} // namespace PTQ
