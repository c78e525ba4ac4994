/*
 * Passes an on/off switch to a part once its pointer proves non-null.
 */
#include "game/ui/AuthoredPart.h"
#include "engine/core/GameObject.h"

namespace PTQ {

void AuthoredPart::SetActive(engine::GameObject* part, bool active) {
    if (part != nullptr) {
        part->SetActive(active);
    }
}

} // namespace PTQ
