#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace PTQ {

// Base of the scene managers, one of each kind. The first one created is the instance; a later
// one logs a warning and stays in the scene, unreachable through Instance. When the stored one
// has been destroyed, Instance looks through the loaded scenes for another.
template <typename T>
class SingletonComponent : public engine::Component {
public:
    static T* Instance() {
        if (!Live()) {
            Store(engine::GameObject::FindObjectOfType<T>());
        }
        return instance;
    }
    static bool Exists() { return Instance() != nullptr; }

protected:
    // Deriving managers extend this and call it first.
    void Awake() override { SetInstance(); }

    bool SetInstance() {
        T* own = gameObject().template GetComponent<T>();
        if (Live() && instance != own) {
            engine::Log::Warning("[SingletonComponent] Instance already set for type " + TypeName());
            return false;
        }
        Store(own);
        return true;
    }

private:
    static bool Live() { return instance != nullptr && token.Alive() && !instance->IsDestroyed(); }
    static void Store(T* found) {
        instance = found;
        token = found == nullptr ? engine::LifetimeToken() : found->Token();
    }

    static inline T* instance = nullptr;
    static inline engine::LifetimeToken token;
};

} // namespace PTQ
