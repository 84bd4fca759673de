// A frame of 10,000 active behaviours with Update: the cost of one Update dispatch.
#include <benchmark/benchmark.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Time.h"

namespace {
class Spinner : public engine::MonoBehaviour {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_UpdateDispatch(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::GameObject::Create("s")->AddComponent<Spinner>();
    engine::Engine::Step(1.0f / 60.0f);  // Start
    engine::Time::fixedDeltaTime = 1000.0f;  // measure Update alone
    for (auto _ : state) engine::Engine::Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_update"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::Shutdown();
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);
}  // namespace
