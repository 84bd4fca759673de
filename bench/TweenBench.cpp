// A frame with 5,000 running tweens (endless yo-yo moves of as many transforms): the cost of
// one frame of the tween manager, in microseconds.
#include <benchmark/benchmark.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace {

void BM_TweenFrame(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Transform* t = engine::GameObject::Create("t")->transform();
        engine::TransformTweens::LocalMove(t, {1.0f, 2.0f, 3.0f}, 1.0f + 0.001f * static_cast<float>(i))
            ->SetEase(engine::Ease::InOutSine)
            ->SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine::Time::fixedDeltaTime = 1000.0f;  // no fixed steps: the frame is the tweens
    engine::Engine::Step(1.0f / 60.0f);
    for (auto _ : state) engine::Engine::Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    engine::TweenManager::KillAll();
    engine::Engine::Shutdown();
}
BENCHMARK(BM_TweenFrame)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
