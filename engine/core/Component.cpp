/*
 * Turns changes in a component's enabled flag and its object's active state into lifecycle calls,
 * and ties the component's routines to that state. Refresh compares the wanted state with the
 * calls already made and issues those still due, while TearDown makes the final ones. Handlers run
 * inside Guarded, so what they throw is logged and the caller carries on. The App's scheduler runs
 * the routines; the component keeps weak references so that it can stop them.
 */
#include "engine/core/Component.h"
#include <cxxabi.h>
#include <cstdlib>
#include <exception>
#include <typeinfo>
#include <utility>
#include <fmt/format.h>
#include "engine/core/App.h"
#include "engine/core/FrameChanges.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineState.h"

namespace engine {

namespace {

const char* CallName(int call) {
    // Indexed by the value of Call, so the order must match that enum.
    static const char* const names[] = {"Awake", "OnEnable", "Start", "Update", "LateUpdate",
                                        "OnDisable", "OnDestroy", "OnApplicationQuit"};
    return names[call];
}

template <typename Body> void Guarded(const Component& component, const char* what, Body body) {
    try {
        body();
    } catch (const std::exception& error) {
        Log::Exception(fmt::format("[{}] {} threw: {}", component.TypeName(), what, error.what()));
    } catch (...) {
        Log::Exception(fmt::format("[{}] {} threw a non-standard exception", component.TypeName(), what));
    }
}

// The parameters are taken by value because the coroutine outlives the call; references would
// dangle by the time the wait ends.
Routine CallAfter(float seconds, std::function<void()> callback) {
    co_await WaitForSeconds(seconds);
    if (callback) {
        callback();
    }
}

} // namespace

Component::~Component() = default;

RectTransform& Component::transform() const {
    return owner->transform();
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string result = status == 0 && demangled != nullptr ? demangled : mangled;
    // __cxa_demangle allocates with malloc, so the buffer is released with free, which accepts
    // null. On failure the mangled name is returned.
    std::free(demangled);
    return result;
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    // Stored before Refresh, which reads it to decide between OnEnable and OnDisable.
    enabled = value;
    FrameChanges::Mark();
    Refresh();
}

void Component::Invoke(Call call) {
    Guarded(*this, CallName(static_cast<int>(call)), [&] {
        switch (call) {
        case Call::Awake: Awake(); break;
        case Call::OnEnable: OnEnable(); break;
        case Call::Start: Start(); break;
        case Call::Update: Update(); break;
        case Call::LateUpdate: LateUpdate(); break;
        case Call::OnDisable: OnDisable(); break;
        case Call::OnDestroy: OnDestroy(); break;
        case Call::Quit: OnApplicationQuit(); break;
        }
    });
}

void Component::InvokePause(bool paused) {
    Guarded(*this, "OnApplicationPause", [&] { OnApplicationPause(paused); });
}

void Component::InvokeFocus(bool focused) {
    Guarded(*this, "OnApplicationFocus", [&] { OnApplicationFocus(focused); });
}

// Awake comes once, when the object is first active, even if the component is disabled. After that
// OnEnable and OnDisable alternate, so repeated calls without a change do nothing.
void Component::Refresh() {
    if (tornDown) {
        return;
    }
    if (owner->ActiveInHierarchy() && !awoken) {
        // The flag goes up before the handler, so an Awake that calls SetEnabled and re-enters
        // Refresh does not run twice.
        awoken = true;
        Invoke(Call::Awake);
    }
    // Worked out after Awake, which may have disabled the component, deactivated the object or
    // torn it down.
    const bool shouldBeEnabled = owner->ActiveInHierarchy() && enabled && !tornDown;
    if (shouldBeEnabled && !enableCalled) {
        enableCalled = true;
        // Only a component that has neither started nor been queued is marked, so enabling it
        // again does not bring a second Start.
        if (!started && !startPending) {
            App::Current().Components().MarkStartPending(*this);
        }
        Invoke(Call::OnEnable);
    } else if (!shouldBeEnabled && enableCalled) {
        enableCalled = false;
        StopAllRoutines();
        Invoke(Call::OnDisable);
    }
}

// A component that was never awake gets no OnDestroy, and one that is not enabled at this point
// gets no OnDisable.
void Component::TearDown() {
    if (tornDown) {
        return;
    }
    if (enableCalled) {
        enableCalled = false;
        StopAllRoutines();
        Invoke(Call::OnDisable);
    }
    // From here Refresh and StartRoutine refuse to act, so OnDestroy cannot bring the component
    // back to life. The stop below catches routines that OnDisable may have started.
    tornDown = true;
    destroyRequested = true;
    StopAllRoutines();
    if (awoken) {
        Invoke(Call::OnDestroy);
    }
    // Ended last, so tokens still read alive while OnDestroy runs.
    lifetime.End();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (tornDown || destroyRequested || !enabled || !owner->ActiveInHierarchy()) {
        Log::Error(fmt::format("[{}] StartRoutine refused: the component is not active and enabled", TypeName()));
        return {};
    }
    // Finished routines stay in the list until a start finds more than 16 entries; small lists are
    // not scanned each time.
    if (routines.size() > 16) {
        std::erase_if(routines, [](const std::weak_ptr<RoutineState>& state) {
            const auto locked = state.lock();
            return !locked || locked->done;
        });
    }
    RoutineHandle handle = App::Current().Routines().Start(*this, std::move(routine));
    routines.push_back(handle.State());
    return handle;
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (const auto state = handle.State().lock(); state && App::HasCurrent()) {
        App::Current().Routines().Stop(state);
    }
    handle.Reset();
}

void Component::StopAllRoutines() {
    if (routines.empty() || !App::HasCurrent()) {
        return;
    }
    // Moved out first, so the loop does not depend on a list that stopping a routine might change.
    const std::vector<std::weak_ptr<RoutineState>> running = std::move(routines);
    routines.clear();
    for (const auto& weak : running) {
        if (const auto state = weak.lock()) {
            App::Current().Routines().Stop(state);
        }
    }
}

// The delay is an ordinary routine: disabling the component before it ends drops the callback, and
// an inactive component gets an empty handle.
RoutineHandle Component::DelayThis(float seconds, std::function<void()> callback) {
    return StartRoutine(CallAfter(seconds, std::move(callback)));
}

void Component::Destroy(GameObject& object) {
    GameObject::Destroy(object);
}

void Component::Destroy(Component& component) {
    GameObject::Destroy(component);
}

} // namespace engine
