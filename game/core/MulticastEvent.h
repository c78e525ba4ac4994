#pragma once
#include <concepts>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>
#include "engine/core/LifetimeToken.h"

namespace PTQ {

// Anything that hands out a lifetime token can handle events: every component, and services
// that own an engine::Lifetime.
template <typename T>
concept EventOwner = requires(T& owner) {
    { owner.Token() } -> std::convertible_to<engine::LifetimeToken>;
};

// A multicast list of (object, method) handlers, called in the order they were added.
// Adding appends (the same pair twice runs twice); removing takes out the last equal pair.
// A raise works on the list as it was when the raise began, so changes made by handlers take
// effect from the next raise. A handler whose object has gone is skipped and dropped.
template <typename... Args>
class MulticastEvent {
public:
    template <EventOwner T, typename C>
        requires std::derived_from<T, C>
    void Add(T* object, void (C::*method)(Args...)) {
        Handler handler{object->Token(), static_cast<C*>(object), {}, &Call<C>};
        StoreMethod(handler.method, method);
        auto next = AliveCopy();
        next->push_back(handler);
        handlers = std::move(next);
    }

    template <typename T, typename C>
        requires std::derived_from<T, C>
    void Remove(T* object, void (C::*method)(Args...)) {
        auto next = AliveCopy();
        C* const target = static_cast<C*>(object);
        for (auto handler = next->rbegin(); handler != next->rend(); ++handler) {
            if (handler->invoke == &Call<C> && handler->object == target &&
                LoadMethod<C>(handler->method) == method) {
                next->erase(std::next(handler).base());
                break;
            }
        }
        handlers = std::move(next);
    }

    // Calls every live handler with the payload; exceptions pass to the raiser and end the raise.
    void Raise(Args... args) {
        if (!handlers || handlers->empty()) {
            return;
        }
        const std::shared_ptr<const std::vector<Handler>> snapshot = handlers;
        bool foundDead = false;
        for (const Handler& handler : *snapshot) {
            if (!handler.owner.Alive()) {
                foundDead = true;
                continue;
            }
            handler.invoke(handler.object, handler.method, args...);
        }
        if (foundDead) {
            handlers = AliveCopy();
        }
    }

    void Clear() { handlers.reset(); }
    // Handlers held, including any whose object has gone since the last raise or change.
    std::size_t Count() const { return handlers ? handlers->size() : 0; }
    bool Empty() const { return Count() == 0; }

private:
    struct Probe;
    // Room for any member-function pointer; the handler's Call instantiation knows its real type.
    struct MethodSlot {
        alignas(void (Probe::*)()) unsigned char bytes[sizeof(void (Probe::*)())];
    };
    using Invoke = void (*)(void* object, const MethodSlot& method, Args... args);

    struct Handler {
        engine::LifetimeToken owner;
        void* object;
        MethodSlot method;
        Invoke invoke;
    };

    template <typename C>
    static void StoreMethod(MethodSlot& slot, void (C::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(MethodSlot::bytes));
        std::memcpy(slot.bytes, &method, sizeof(method));
    }

    template <typename C>
    static auto LoadMethod(const MethodSlot& slot) {
        void (C::*method)(Args...) = nullptr;
        std::memcpy(&method, slot.bytes, sizeof(method));
        return method;
    }

    template <typename C>
    static void Call(void* object, const MethodSlot& slot, Args... args) {
        (static_cast<C*>(object)->*LoadMethod<C>(slot))(args...);
    }

    std::shared_ptr<std::vector<Handler>> AliveCopy() const {
        auto next = std::make_shared<std::vector<Handler>>();
        if (handlers) {
            next->reserve(handlers->size() + 1);
            for (const Handler& handler : *handlers) {
                if (handler.owner.Alive()) {
                    next->push_back(handler);
                }
            }
        }
        return next;
    }

    std::shared_ptr<const std::vector<Handler>> handlers;
};

} // namespace PTQ
