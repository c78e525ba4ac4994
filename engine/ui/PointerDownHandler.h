#pragma once
#include "engine/ui/PointerEvent.h"

namespace engine {

// A component that takes pointer-down events; the event system sends each one to the
// first such component up from the object under the pointer.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

} // namespace engine
