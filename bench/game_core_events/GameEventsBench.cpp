/*
 * Measures raising one event with ten member-function handlers attached, each of which bumps a
 * counter in its own listener.
 */
#include <array>
#include <benchmark/benchmark.h>
#include "engine/core/Lifetime.h"
#include "game/core/GameEvents.h"

namespace {

struct Listener {
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnAnyInput(bool fingerDown) { presses += fingerDown ? 1 : 0; }

    engine::Lifetime life;
    int presses = 0;
};

// The hub's hottest path: the any-input event, raised every touch, with ten listeners.
void RaiseWithTenHandlers(benchmark::State& state) {
    std::array<Listener, 10> listeners;
    for (Listener& listener : listeners) {
        PTQ::GameEvents::OnAnyInput.Add(&listener, &Listener::OnAnyInput);
    }
    for (auto _ : state) {
        PTQ::GameEvents::RegisterAnyInput(true);
    }
    benchmark::DoNotOptimize(listeners.front().presses);
    // The event outlives this function but the listeners do not, so their handlers are dropped
    // before the array goes.
    PTQ::GameEvents::OnAnyInput.Clear();
}
BENCHMARK(RaiseWithTenHandlers);

} // namespace
