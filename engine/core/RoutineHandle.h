#pragma once
#include <coroutine>
#include <memory>
#include "engine/core/RoutinePromise.h"

namespace engine {

struct RoutineState;

// A weak reference to a started routine: ask whether it still runs, stop it through its
// component, or `co_await` it from another routine. An empty handle counts as finished.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state(std::move(state)) {}

    // Started and neither finished nor stopped.
    bool IsRunning() const;
    bool IsDone() const { return !IsRunning(); }
    void Reset() { state.reset(); }

    struct Awaiter {
        std::weak_ptr<RoutineState> awaited;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<RoutinePromise> waiting) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return {state}; }

    const std::weak_ptr<RoutineState>& State() const { return state; }

private:
    std::weak_ptr<RoutineState> state;
};

} // namespace engine
