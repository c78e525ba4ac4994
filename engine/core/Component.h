#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <vector>
#include "engine/core/Lifetime.h"
#include "engine/core/LifetimeToken.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class GameObject;
class RectTransform;
struct RoutineState;

// Behaviour attached to a GameObject. The engine calls, in this order:
// - Awake once, when the object is first active in the hierarchy (even if the component is disabled);
// - OnEnable each time the component becomes active and enabled;
// - Start once, before its first Update (at the next frame's update step);
// - Update and LateUpdate every frame while active and enabled, in creation order;
// - OnDisable when it stops being active and enabled (its routines end first);
// - OnDestroy once when destroyed, if Awake ran.
// An exception thrown from any of these is logged and the frame goes on.
// The constructor runs before the component is attached: use Awake for set-up that needs the object.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner; }
    RectTransform& transform() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Its object is active in the hierarchy, it is enabled and not destroyed.
    bool IsActiveAndEnabled() const { return enableCalled; }
    // Destroy was asked for (it goes at the end of the frame) or has happened.
    bool IsDestroyed() const { return destroyRequested; }
    // Expires when the component is destroyed; everything that calls back later holds it.
    LifetimeToken Token() const { return lifetime.Token(); }
    // Creation order across the whole app.
    std::uint64_t CreationIndex() const { return creationIndex; }

    // Runs the routine at once up to its first wait. Refused (logged, empty handle) while the
    // component is not active and enabled.
    RoutineHandle StartRoutine(Routine routine);
    // Stops the routine (and the nested routines it awaits) and empties the handle. A routine
    // may stop itself: it ends at its next wait.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    // Calls back after this many seconds of scaled game time, unless the component is disabled
    // or destroyed first: the wait is one of its routines.
    RoutineHandle DelayThis(float seconds, std::function<void()> callback);

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;

    // Deferred to the end of the frame.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);

    // The component's type for log lines, e.g. "PTQ::UIBlinker".
    std::string TypeName() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class App;
    friend class ComponentRegistry;

    enum class Call { Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy, Quit };
    // Calls one lifecycle method, logging what it throws.
    void Invoke(Call call);
    void InvokePause(bool paused);
    void InvokeFocus(bool focused);
    // Brings Awake/OnEnable/OnDisable in line with the object's state; safe to call again.
    void Refresh();
    // OnDisable if needed, then OnDestroy if Awake ran; the lifetime ends.
    void TearDown();

    GameObject* owner = nullptr;
    Lifetime lifetime;
    std::uint64_t creationIndex = 0;
    std::vector<std::weak_ptr<RoutineState>> routines;
    bool enabled = true;
    bool awoken = false;
    bool enableCalled = false;
    bool started = false;
    bool startPending = false;
    bool destroyRequested = false;
    bool tornDown = false;
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <typename T> T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <typename T> T* Component::GetComponentInParent(bool includeInactive) const {
    return owner->GetComponentInParent<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}

} // namespace engine
