#include "game/core/ObjectPool.h"
#include <algorithm>

namespace PTQ {

ObjectPool::ObjectPool(engine::Template prefab, int initialSize, engine::GameObject* container)
    : objectPrefab(std::move(prefab)), parent(container), parentLife(container ? container->Token() : engine::LifetimeToken()) {
    for (int made = 0; made < initialSize; ++made) {
        MakeInstance().SetActive(false);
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

engine::GameObject& ObjectPool::MakeInstance() {
    engine::GameObject& made = objectPrefab.Instantiate(Container());
    instantiatedObjects.push_back({&made, made.Token()});
    return made;
}

void ObjectPool::ForgetDestroyed() {
    std::erase_if(instantiatedObjects, [](const Instance& instance) {
        return !instance.life.Alive() || instance.object->IsDestroyed();
    });
}

engine::GameObject& ObjectPool::GetObject() {
    ForgetDestroyed();
    const auto idle = std::find_if(instantiatedObjects.begin(), instantiatedObjects.end(),
                                   [](const Instance& instance) { return !instance.object->ActiveSelf(); });
    engine::GameObject& handed = idle != instantiatedObjects.end() ? *idle->object : MakeInstance();
    handed.SetActive(true);
    return handed;
}

engine::GameObject& ObjectPool::GetObject(engine::GameObject& newParent) {
    engine::GameObject& handed = GetObject();
    handed.SetParent(&newParent, false);
    return handed;
}

void ObjectPool::ReturnObjectToPool(engine::GameObject& instance) {
    instance.SetActive(false);
    instance.SetParent(Container(), false);
}

void ObjectPool::ReturnAllObjectsToPool() {
    ForgetDestroyed();
    for (const Instance& instance : instantiatedObjects) {
        ReturnObjectToPool(*instance.object);
    }
}

std::vector<engine::GameObject*> ObjectPool::Instances() const {
    std::vector<engine::GameObject*> live;
    for (const Instance& instance : instantiatedObjects) {
        if (instance.life.Alive() && !instance.object->IsDestroyed()) {
            live.push_back(instance.object);
        }
    }
    return live;
}

} // namespace PTQ
