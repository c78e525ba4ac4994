#pragma once
#include <coroutine>

namespace engine {

class Routine;
struct RoutineState;

// The promise behind every Routine. A routine starts suspended and is run by the scheduler.
class RoutinePromise {
public:
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }

    // A finished routine hands control back to the routine that awaited it, if any.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> finished) const noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void return_void() {}
    void unhandled_exception();

    RoutineState* state = nullptr;
    std::coroutine_handle<RoutinePromise> continuation;
};

} // namespace engine
