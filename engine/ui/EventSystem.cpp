/*
 * Follows one press from pointer-down to release and decides which components hear about it.
 * Process runs once per frame and calls Begin, Move and End in that order, so a press and release
 * in the same frame still make a full click. Begin fixes the receivers for the whole press; Move
 * may turn it into a drag; End delivers the outcome and clears the state. Handlers can destroy
 * objects, so each receiver carries a token that is checked just before it is called.
 */
#include "engine/ui/EventSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScreenSpace.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/ScrollHandler.h"

namespace engine {

namespace {

// Starts at the object itself and skips inactive or disabled components. It returns the Component,
// not the handler, because the lifetime token comes from the component; As casts across to the
// handler interface at the call.
template <typename Handler>
Component* FindReceiver(GameObject* from) {
    for (GameObject* object = from; object != nullptr; object = object->Parent()) {
        for (Component* component : object->GetComponents<Component>()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component) != nullptr)
                return component;
        }
    }
    return nullptr;
}

template <typename Handler>
Handler* As(Component* component) {
    return dynamic_cast<Handler*>(component);
}

GameObject* HitObject(Vec2 position) {
    Graphic* hit = GraphicRaycaster::Raycast(position);
    return hit != nullptr ? &hit->gameObject() : nullptr;
}

} // namespace

void EventSystem::Process(const Pointer& pointer) {
    if (pointer.pressed) {
        // A new press while one is running means its release was not seen, so the old one is ended
        // where it was last.
        if (pressing)
            End(press.lastPosition);
        Begin(pointer.position);
    }
    // Runs before End, so movement in the release frame can still start or continue a drag. A
    // still pointer sends no drag events.
    if (pressing && (pointer.held || pointer.released) && !(pointer.position == press.lastPosition))
        Move(pointer.position);
    // A pointer that is no longer held ends the press even without a release edge.
    if (pressing && (pointer.released || !pointer.held))
        End(pointer.position);
    if (!(pointer.scroll == Vec2{}))
        Scroll(pointer.position, pointer.scroll);
}

void EventSystem::Scroll(Vec2 position, Vec2 delta) {
    LayoutPass::Resolve();
    GameObject* hovered = HitObject(position);
    Component* receiver = FindReceiver<ScrollHandler>(hovered);
    if (receiver == nullptr)
        return;
    PointerEvent event;
    event.position = position;
    event.hoveredObject = hovered;
    event.scrollDelta = delta;
    As<ScrollHandler>(receiver)->OnScroll(event);
}

// The delta is measured from press.lastPosition, so Move must build its events before updating it.
// When Move has already run this frame, End's event has a zero delta.
PointerEvent EventSystem::EventAt(Vec2 position, GameObject* hovered) const {
    PointerEvent event;
    event.position = position;
    event.pressPosition = press.pressPosition;
    event.delta = position - press.lastPosition;
    event.pressedObject = press.pressedToken.Alive() ? press.pressed : nullptr;
    event.hoveredObject = hovered;
    event.dragging = press.dragging;
    return event;
}

void EventSystem::Begin(Vec2 position) {
    // Whatever changed this frame must be in place before anything is hit.
    LayoutPass::Resolve();
    GameObject* hit = HitObject(position);
    press = Press{};
    pressing = true;
    press.pressed = hit;
    press.pressedToken = hit != nullptr ? hit->Token() : LifetimeToken{};
    press.pressPosition = position;
    press.lastPosition = position;
    const auto receiver = [](Component* component) {
        return Receiver{component, component != nullptr ? component->Token() : LifetimeToken{}};
    };
    press.down = receiver(FindReceiver<PointerDownHandler>(hit));
    press.up = receiver(FindReceiver<PointerUpHandler>(hit));
    press.click = receiver(FindReceiver<PointerClickHandler>(hit));
    // All four receivers are searched separately and may sit on different objects, such as a
    // button inside a scrolling list.
    press.drag = receiver(FindReceiver<DragHandler>(hit));
    if (press.down.Alive())
        As<PointerDownHandler>(press.down.component)->OnPointerDown(EventAt(position, hit));
}

void EventSystem::Move(Vec2 position) {
    if (!press.dragging && press.drag.Alive()) {
        // Pixels are divided by the screen scale to compare in design units: at scale 2, 50 pixels
        // are 25 units and pass a threshold of 24.
        const float moved = (position - press.pressPosition).Length() / ScreenSpace::Scale();
        if (moved >= dragThreshold) {
            press.dragging = true;
            As<DragHandler>(press.drag.component)->OnBeginDrag(EventAt(position, nullptr));
            // The press belongs to the pointer-down receiver or, failing that, the click receiver.
            // If the drag goes to another component, that press is ended here; if it is the same
            // one, it keeps its pointer-up and can still click.
            const Component* pressReceiver = press.down.Alive() ? press.down.component : press.click.component;
            if (pressReceiver != nullptr && pressReceiver != press.drag.component) {
                if (press.up.Alive() && press.up.component != press.drag.component)
                    As<PointerUpHandler>(press.up.component)->OnPointerUp(EventAt(position, nullptr));
                // Cleared so that End does not send a second pointer-up.
                press.up = {};
                press.eligibleForClick = false;
            }
        }
    }
    if (press.dragging && press.drag.Alive())
        As<DragHandler>(press.drag.component)->OnDrag(EventAt(position, nullptr));
    press.lastPosition = position;
}

void EventSystem::End(Vec2 position) {
    pressing = false;
    LayoutPass::Resolve();
    GameObject* hovered = HitObject(position);
    const PointerEvent event = EventAt(position, hovered);
    if (press.up.Alive())
        As<PointerUpHandler>(press.up.component)->OnPointerUp(event);
    // Compares receivers, not the objects hit: pressing a button's label and releasing on its
    // background still clicks.
    if (press.eligibleForClick && press.click.Alive() &&
        FindReceiver<PointerClickHandler>(hovered) == press.click.component)
        As<PointerClickHandler>(press.click.component)->OnPointerClick(event);
    if (press.dragging && press.drag.Alive())
        As<DragHandler>(press.drag.component)->OnEndDrag(event);
    press = Press{};
}

} // namespace engine
