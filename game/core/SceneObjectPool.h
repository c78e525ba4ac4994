#pragma once
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Template.h"
#include "game/core/SceneObjectPoolItem.h"

namespace PTQ::MobileTools {

// The debug console's pool: like ObjectPool, but idleness is each instance's pool item flag,
// and an instance is shown and hidden either by its active flag or by its fading group.
class SceneObjectPool {
public:
    enum class PoolBehaviour { ActiveFlag = 0, FadingGroup = 1 };

    SceneObjectPool(engine::Template objectPrefab, int initialSize, engine::GameObject* container,
                    PoolBehaviour poolBehaviour = PoolBehaviour::ActiveFlag);
    SceneObjectPool(const SceneObjectPool&) = delete;
    SceneObjectPool& operator=(const SceneObjectPool&) = delete;

    static engine::GameObject& CreatePoolContainer(engine::GameObject* containerParent, std::string name);

    // The first idle item's instance, else a new one (reported through `made`), shown.
    engine::GameObject& GetObject(engine::GameObject* parent = nullptr, bool* made = nullptr);
    void ReturnObjectToPool(SceneObjectPoolItem& item);
    // Logs an error and does nothing for an object that no pool made.
    void ReturnObjectToPool(engine::GameObject& object);
    // Returns every pooled instance among the object's children.
    void ReturnChildObjectsToPool(engine::GameObject& parent);
    void ReturnAllObjectsToPool();
    void DestroyAllObjects();

    // Live items, in creation order.
    std::vector<SceneObjectPoolItem*> Items() const;

private:
    struct Entry {
        SceneObjectPoolItem* item;
        engine::LifetimeToken life;
    };

    SceneObjectPoolItem& MakeItem();
    void Show(SceneObjectPoolItem& item);
    void Hide(SceneObjectPoolItem& item);
    engine::GameObject* Container() const;

    engine::Template objectPrefab;
    std::vector<Entry> poolItems;
    engine::GameObject* parent = nullptr;
    engine::LifetimeToken parentLife;
    PoolBehaviour poolBehaviour;
    engine::Lifetime lifetime;
};

} // namespace PTQ::MobileTools
