// The player loop at scale: one Update dispatch among 10,000 and 100,000 active behaviours,
// beside a plain virtual loop over objects of the same size; and tearing down N root objects.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Time.h"

namespace {
class Spinner : public engine::MonoBehaviour {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

}  // namespace

// The baseline: a class with a virtual Update and the size of a behaviour, its counter last
// as the behaviour's is. Outside the unnamed namespace and not final, so the compiler cannot
// know every class that derives from it and the loop makes real virtual calls.
namespace plain {
class PlainObject {
public:
    virtual ~PlainObject() = default;
    virtual void Update() = 0;
};
class PlainSpinner : public PlainObject {
public:
    void Update() override;
    std::byte body[sizeof(Spinner) - sizeof(PlainObject) - sizeof(int)]{};
    int ticks = 0;
};
static_assert(sizeof(PlainSpinner) == sizeof(Spinner));
__attribute__((noinline)) void PlainSpinner::Update() { ++ticks; }
}  // namespace plain

namespace {
using plain::PlainObject;
using plain::PlainSpinner;

void PerUpdate(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per_update"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_UpdateDispatch(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::GameObject::Create("s")->AddComponent<Spinner>();
    engine::Engine::Step(1.0f / 60.0f);  // Start
    engine::Time::fixedDeltaTime = 1000.0f;  // measure Update alone
    for (auto _ : state) engine::Engine::Step(1.0f / 60.0f);
    PerUpdate(state, count);
    engine::Engine::Shutdown();
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<PlainObject>> objects;
    for (int i = 0; i < count; ++i) objects.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state) {
        for (const auto& object : objects) object->Update();
        benchmark::ClobberMemory();
    }
    PerUpdate(state, count);
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

std::vector<engine::GameObject*> StartedRoots(int count) {
    std::vector<engine::GameObject*> roots;
    for (int i = 0; i < count; ++i) {
        roots.push_back(engine::GameObject::Create("root"));
        roots.back()->AddComponent<Spinner>();
    }
    engine::Engine::Step(1.0f / 60.0f);
    return roots;
}

// Shutdown destroys every root as a scene unload does: N roots, each with a behaviour.
void BM_DestroyRoots(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        StartedRoots(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        engine::Engine::Shutdown();
    }
}
BENCHMARK(BM_DestroyRoots)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same roots given to Destroy in one frame and gone at its end.
void BM_DestroyRootsAtEndOfFrame(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<engine::GameObject*> roots = StartedRoots(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        for (engine::GameObject* root : roots) engine::Object::Destroy(root);
        engine::Engine::Step(1.0f / 60.0f);
        state.PauseTiming();
        engine::Engine::Shutdown();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DestroyRootsAtEndOfFrame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}  // namespace
