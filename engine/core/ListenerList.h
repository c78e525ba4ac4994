#pragma once
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>
#include <vector>
#include "engine/core/LifetimeToken.h"

namespace engine {

// Handlers waiting to hear of one happening, each dropped once its owner's token expires.
template <typename... Args>
class ListenerList {
public:
    using Handler = std::function<void(Args...)>;

    std::size_t Add(LifetimeToken owner, Handler handler) {
        listeners.push_back({nextId, std::move(owner), std::move(handler)});
        return nextId++;
    }
    void Remove(std::size_t id) {
        std::erase_if(listeners, [id](const Listener& listener) { return listener.id == id; });
    }
    void Clear() { listeners.clear(); }
    std::size_t Count() const { return listeners.size(); }

    // Calls every live handler in the order added; handlers added meanwhile wait for the next
    // call, and one whose owner goes during the call is skipped. A handler's exception is
    // handed to onThrow inside the catch, so onThrow may log it and go on or rethrow it.
    template <typename OnThrow>
    void Invoke(OnThrow onThrow, Args... args) {
        std::erase_if(listeners, [](const Listener& listener) { return !listener.owner.Alive(); });
        const std::vector<Listener> calling = listeners;
        for (const Listener& listener : calling) {
            if (!listener.owner.Alive()) {
                continue;
            }
            try {
                listener.handler(args...);
            } catch (const std::exception& error) {
                onThrow(error);
            }
        }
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
