#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"

namespace engine {

bool Canvas::IsSortingRoot() const {
    if (overrideSorting)
        return true;
    for (const GameObject* object = gameObject().Parent(); object != nullptr; object = object->Parent()) {
        const Canvas* above = object->GetComponent<Canvas>();
        if (above != nullptr && above->Enabled())
            return false;
    }
    return true;
}

} // namespace engine
