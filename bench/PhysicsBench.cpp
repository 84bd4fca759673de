// A yard of 1,000 static boxes with 200 rigid bodies resting on it: the cost of one physics
// step, and of one ray cast among 64 cast in a frame.
#include <benchmark/benchmark.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;

void BuildYard() {
    Debug::SetStderrEnabled(false);
    for (int i = 0; i < 1000; ++i) {
        GameObject* tile = GameObject::Create("Tile");
        tile->transform()->set_position({2.0f * static_cast<float>(i % 40), -0.5f - 0.05f * (i % 3), 2.0f * static_cast<float>(i / 40)});
        tile->AddComponent<BoxCollider>()->set_size({2, 1, 2});
    }
    for (int i = 0; i < 200; ++i) {
        GameObject* crate = GameObject::Create("Crate");
        crate->transform()->set_position({1.0f + 4.0f * static_cast<float>(i % 20), 1.0f + static_cast<float>(i % 3),
                                          1.0f + 5.0f * static_cast<float>(i / 20)});
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<Rigidbody>();
    }
    Engine::Step(100, kStep);  // everything lands and settles
}

void BM_PhysicsStep(benchmark::State& state) {
    BuildYard();
    for (auto _ : state) Engine::Step(kStep);
    Engine::Shutdown();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMillisecond);

void BM_Raycast64(benchmark::State& state) {
    BuildYard();
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) {
            const Vector3 from(1.3f * static_cast<float>(i % 60), 20.0f, 0.77f * static_cast<float>(i * 7 % 64));
            RaycastHit hit;
            hits += Physics::Raycast(from, Vector3::down(), hit, 50.0f);
        }
    }
    benchmark::DoNotOptimize(hits);
    // Seconds per cast; the report prints it with its unit ("3.6us").
    state.counters["time_per_raycast"] =
        benchmark::Counter(static_cast<double>(state.iterations() * 64), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Shutdown();
}
BENCHMARK(BM_Raycast64)->Unit(benchmark::kMicrosecond);

}  // namespace
