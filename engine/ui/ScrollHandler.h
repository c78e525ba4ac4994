#pragma once
#include "engine/ui/PointerEvent.h"

namespace engine {

// A component that takes the mouse wheel; the event system sends it to the first such
// component up from the object under the pointer.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& event) = 0;
};

} // namespace engine
