#pragma once
#include <cstddef>
#include <exception>
#include <utility>
#include "engine/core/LifetimeToken.h"
#include "engine/core/ListenerList.h"

namespace engine {

// A list of handlers a widget calls when something happens (a click, a new value). Each
// handler holds its owner's token and is dropped once the owner is gone.
template <typename... Args>
class UIEvent {
public:
    using Handler = typename ListenerList<Args...>::Handler;

    std::size_t AddListener(LifetimeToken owner, Handler handler) {
        return listeners.Add(std::move(owner), std::move(handler));
    }
    void RemoveListener(std::size_t id) { listeners.Remove(id); }
    void RemoveAllListeners() { listeners.Clear(); }
    std::size_t ListenerCount() const { return listeners.Count(); }

    // Calls every live handler in the order added; handlers added meanwhile wait for the next
    // call. A handler that throws stops the call and the exception goes on to the caller.
    void Invoke(Args... args) {
        listeners.Invoke([](const std::exception&) { throw; }, args...);
    }

private:
    ListenerList<Args...> listeners;
};

} // namespace engine
