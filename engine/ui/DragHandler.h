#pragma once
#include "engine/ui/PointerEvent.h"

namespace engine {

// A component that takes drags. The one found up from the pressed object keeps the whole
// drag, wherever the pointer goes, until the pointer is released.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) { (void)event; }
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) { (void)event; }
};

} // namespace engine
