#pragma once
#include "engine/ui/PointerEvent.h"

namespace engine {

// A component that takes pointer-up events; the event system sends each one to the
// first such component up from the object under the pointer.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

} // namespace engine
