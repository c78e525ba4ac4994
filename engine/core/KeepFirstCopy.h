#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace engine {

// For a component that lives once for the whole run: the first copy becomes `instance` and
// survives scene loads; a later copy (made when its scene loads again) removes its object.
// Returns whether `self` is the first copy.
template <typename T> bool KeepFirstCopy(T*& instance, T& self) {
    if (instance != nullptr) {
        Component::Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    SceneManager::DontDestroyOnLoad(self.gameObject());
    return true;
}

} // namespace engine
