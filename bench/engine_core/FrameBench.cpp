#include <benchmark/benchmark.h>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TestApp.h"

namespace {

// A component with a little work in Update, as a typical game behaviour has.
class Ticker : public engine::Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

// A routine that waits far longer than the benchmark runs: the scheduler checks it every frame.
engine::Routine LongWait() {
    co_await engine::WaitForSeconds(1.0e6f);
}

void OneFrameOfAThousandComponentsAndRoutines(benchmark::State& state) {
    engine::TestApp app;
    for (int object = 0; object < 100; ++object) {
        engine::GameObject& parent = engine::GameObject::Create("parent");
        for (int child = 0; child < 10; ++child) {
            Ticker& ticker = parent.CreateChild("child").AddComponent<Ticker>();
            ticker.StartRoutine(LongWait());
        }
    }
    app.RunFrames(2);
    for (auto _ : state) {
        app.RunFrames(1);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

BENCHMARK(OneFrameOfAThousandComponentsAndRoutines)->Unit(benchmark::kMicrosecond);

} // namespace
