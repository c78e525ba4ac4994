/*
 * Walks up the parents to tell whether a canvas takes its own place in the drawing order and
 * whether a disabled canvas hides it.
 */
#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"

namespace engine {

bool Canvas::IsSortingRoot() const {
    if (overrideSorting)
        return true;
    // Starts at the parent, so the canvas does not find itself; even a disabled canvas above
    // counts.
    for (const GameObject* object = gameObject().Parent(); object != nullptr; object = object->Parent()) {
        if (object->GetComponent<Canvas>() != nullptr)
            return false;
    }
    return true;
}

bool Canvas::IsShown() const {
    for (const GameObject* object = &gameObject(); object != nullptr; object = object->Parent()) {
        const Canvas* canvas = object->GetComponent<Canvas>();
        if (canvas != nullptr && !canvas->Enabled())
            return false;
    }
    return gameObject().ActiveInHierarchy();
}

} // namespace engine
