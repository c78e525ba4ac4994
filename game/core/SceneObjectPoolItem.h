#pragma once
#include "engine/core/Component.h"
#include "engine/core/LifetimeToken.h"

namespace engine {
class CanvasGroup;
}

namespace PTQ::MobileTools {

class SceneObjectPool;

// Added by a SceneObjectPool to each instance it makes: whether it is idle and whose it is.
class SceneObjectPoolItem : public engine::Component {
public:
    bool isInPool = false;
    engine::CanvasGroup* canvasGroup = nullptr;

    // The pool that made this instance, or nothing once that pool has gone.
    SceneObjectPool* Pool() const { return poolLife.Alive() ? pool : nullptr; }
    void SetPool(SceneObjectPool& owner, engine::LifetimeToken life) {
        pool = &owner;
        poolLife = std::move(life);
    }

private:
    SceneObjectPool* pool = nullptr;
    engine::LifetimeToken poolLife;
};

} // namespace PTQ::MobileTools
