/*
 * Keeps reusable instances of one prefab, so that callers take and give back objects instead of
 * creating and destroying them. MakeItem tags each instance with an item that points back to its
 * pool. GetObject then picks the first idle item, or makes one, and shows it, while
 * ReturnObjectToPool hides it again under the container. Instances, container and pool can each be
 * destroyed independently, so stored pointers are paired with lifetime tokens that are checked
 * before use.
 */
#include "game/core/SceneObjectPool.h"
#include <algorithm>
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"

namespace PTQ::MobileTools {

// The member initialisers, including the default one of lifetime, have run before the body, so
// MakeItem can already hand out this pool's token. An initialSize of zero or less makes nothing up
// front.
SceneObjectPool::SceneObjectPool(engine::Template prefab, int initialSize, engine::GameObject* container,
                                 PoolBehaviour behaviour)
    : objectPrefab(std::move(prefab)), parent(container),
      parentLife(container != nullptr ? container->Token() : engine::LifetimeToken()), poolBehaviour(behaviour) {
    for (int made = 0; made < initialSize; ++made) {
        MakeItem();
    }
}

engine::GameObject& SceneObjectPool::CreatePoolContainer(engine::GameObject* containerParent, std::string name) {
    engine::GameObject& container = engine::GameObject::Create(std::move(name));
    if (containerParent != nullptr) {
        container.SetParent(containerParent, true);
    }
    return container;
}

// Once the container has been destroyed this gives null, so instances made or returned later get
// no parent rather than a dangling one.
engine::GameObject* SceneObjectPool::Container() const {
    return parentLife.Alive() ? parent : nullptr;
}

SceneObjectPoolItem& SceneObjectPool::MakeItem() {
    engine::GameObject& instance = objectPrefab.Instantiate(Container());
    auto& item = instance.AddComponent<SceneObjectPoolItem>();
    item.SetPool(*this, lifetime.Token());
    // The group must be set before the return below, because Hide falls back to the active flag
    // when canvasGroup is null.
    if (poolBehaviour == PoolBehaviour::FadingGroup) {
        item.canvasGroup = instance.GetComponent<engine::CanvasGroup>();
        if (item.canvasGroup == nullptr) {
            item.canvasGroup = &instance.AddComponent<engine::CanvasGroup>();
        }
    }
    poolItems.push_back({&item, item.Token()});
    // A new item starts hidden and idle, in the same state as a returned one; GetObject then shows
    // it like any other.
    ReturnObjectToPool(item);
    return item;
}

void SceneObjectPool::Show(SceneObjectPoolItem& item) {
    if (poolBehaviour == PoolBehaviour::ActiveFlag || item.canvasGroup == nullptr) {
        item.gameObject().SetActive(true);
        return;
    }
    item.canvasGroup->SetAlpha(1.0f);
    item.canvasGroup->SetInteractable(true);
    item.canvasGroup->SetBlocksRaycasts(true);
}

void SceneObjectPool::Hide(SceneObjectPoolItem& item) {
    if (poolBehaviour == PoolBehaviour::ActiveFlag || item.canvasGroup == nullptr) {
        item.gameObject().SetActive(false);
        return;
    }
    item.canvasGroup->SetAlpha(0.0f);
    item.canvasGroup->SetInteractable(false);
    item.canvasGroup->SetBlocksRaycasts(false);
}

engine::GameObject& SceneObjectPool::GetObject(engine::GameObject* newParent, bool* made) {
    // The token is tested first, as the item pointer may only be followed while its component
    // lives.
    std::erase_if(poolItems, [](const Entry& entry) { return !entry.life.Alive() || entry.item->IsDestroyed(); });
    const auto idle = std::find_if(poolItems.begin(), poolItems.end(), [](const Entry& entry) { return entry.item->isInPool; });
    // Settled before MakeItem runs, since its push_back can reallocate poolItems and invalidate
    // idle.
    if (made != nullptr) {
        *made = idle == poolItems.end();
    }
    SceneObjectPoolItem& item = idle != poolItems.end() ? *idle->item : MakeItem();
    if (newParent != nullptr) {
        item.gameObject().SetParent(newParent, false);
    }
    Show(item);
    item.isInPool = false;
    return item.gameObject();
}

// The item should be one of this pool's, because its container and show mode are applied here.
void SceneObjectPool::ReturnObjectToPool(SceneObjectPoolItem& item) {
    item.gameObject().SetParent(Container(), false);
    Hide(item);
    item.isInPool = true;
}

// Goes through the item's own pool, so an object from another pool is returned there, not to this
// one.
void SceneObjectPool::ReturnObjectToPool(engine::GameObject& object) {
    SceneObjectPoolItem* item = object.GetComponent<SceneObjectPoolItem>();
    SceneObjectPool* owner = item != nullptr ? item->Pool() : nullptr;
    if (owner == nullptr) {
        engine::Log::Error("[SceneObjectPool] " + object.Name() + " belongs to no pool");
        return;
    }
    owner->ReturnObjectToPool(*item);
}

void SceneObjectPool::ReturnChildObjectsToPool(engine::GameObject& of) {
    for (engine::GameObject* child : of.Children()) {
        if (child->GetComponent<SceneObjectPoolItem>() != nullptr) {
            ReturnObjectToPool(*child);
        }
    }
}

void SceneObjectPool::ReturnAllObjectsToPool() {
    for (SceneObjectPoolItem* item : Items()) {
        ReturnObjectToPool(*item);
    }
}

void SceneObjectPool::DestroyAllObjects() {
    for (SceneObjectPoolItem* item : Items()) {
        engine::Component::Destroy(item->gameObject());
    }
    poolItems.clear();
}

// A separate list of pointers, so callers can loop over it without holding iterators into
// poolItems.
std::vector<SceneObjectPoolItem*> SceneObjectPool::Items() const {
    std::vector<SceneObjectPoolItem*> live;
    for (const Entry& entry : poolItems) {
        if (entry.life.Alive() && !entry.item->IsDestroyed()) {
            live.push_back(entry.item);
        }
    }
    return live;
}

} // namespace PTQ::MobileTools
