// Handing out a board's worth of instances from one pool and taking them all back, as a level
// start does for its cells. The complexity fit shows whether a hand-out grows with the pool.
#include <benchmark/benchmark.h>
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TestApp.h"
#include "game/core/ObjectPool.h"

namespace {

void BM_PoolHandsOutABoard(benchmark::State& state) {
    engine::TestApp app;
    const engine::Template cell("Cell", [](engine::GameObject&) {});
    engine::GameObject& container = PTQ::ObjectPool::CreatePoolContainer(nullptr, "CellPool");
    PTQ::ObjectPool pool(cell, 0, &container);
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            benchmark::DoNotOptimize(&pool.GetObject());
        }
        pool.ReturnAllObjectsToPool();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PoolHandsOutABoard)->RangeMultiplier(4)->Range(64, 16384)->Complexity()->Unit(benchmark::kMicrosecond);

} // namespace
