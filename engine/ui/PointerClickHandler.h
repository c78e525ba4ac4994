#pragma once
#include "engine/ui/PointerEvent.h"

namespace engine {

// A component that takes pointer click events; the event system sends each one to the
// first such component up from the object under the pointer.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

} // namespace engine
