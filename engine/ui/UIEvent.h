#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>
#include "engine/core/LifetimeToken.h"

namespace engine {

// A list of handlers a widget calls when something happens (a click, a new value). Each
// handler holds its owner's token and is dropped once the owner is gone.
template <typename... Args>
class UIEvent {
public:
    using Handler = std::function<void(Args...)>;

    std::size_t AddListener(LifetimeToken owner, Handler handler) {
        listeners.push_back({nextId, std::move(owner), std::move(handler)});
        return nextId++;
    }
    void RemoveListener(std::size_t id) {
        std::erase_if(listeners, [id](const Listener& listener) { return listener.id == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    std::size_t ListenerCount() const { return listeners.size(); }

    // Calls every live handler in the order added; handlers added meanwhile wait for the next call.
    void Invoke(Args... args) {
        std::erase_if(listeners, [](const Listener& listener) { return !listener.owner.Alive(); });
        const std::vector<Listener> calling = listeners;
        for (const Listener& listener : calling)
            if (listener.owner.Alive())
                listener.handler(args...);
    }

private:
    struct Listener {
        std::size_t id;
        LifetimeToken owner;
        Handler handler;
    };
    std::vector<Listener> listeners;
    std::size_t nextId = 1;
};

} // namespace engine
