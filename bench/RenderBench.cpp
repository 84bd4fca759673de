// Visibility of a crowd: 500 mesh renderers spread around two cameras, each asked whether it is
// visible to some camera (what the pedestrian culling does every frame).
#include <benchmark/benchmark.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Times a pass over all the renderers that asks each for isVisible, with a default camera and an
// orthographic one in the scene. Nothing moves and no frame is stepped inside the loop, so the
// figure is that of the queries alone. The objects live in the engine's global scene until
// Engine::Shutdown clears it at the end.
void BM_RendererVisibility(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    engine::Mesh body;
    // Two opposite corners are enough to give bounds of 0.6 by 1.8 by 0.6.
    body.set_vertices({{-0.3f, 0.0f, -0.3f}, {0.3f, 1.8f, 0.3f}});
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    engine::GameObject* mapCamera = engine::GameObject::Create("Map Camera");
    mapCamera->AddComponent<engine::Camera>()->orthographic = true;
    mapCamera->transform()->set_eulerAngles({90, 0, 0});
    mapCamera->transform()->set_position({0, 100, 0});
    std::vector<engine::MeshRenderer*> renderers;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Pedestrian");
        // All the filters are given the address of one local mesh, so it must stay in scope until
        // the shutdown below.
        go->AddComponent<engine::MeshFilter>()->set_sharedMesh(&body);
        go->transform()->set_position({engine::Random::Range(-200.0f, 200.0f), 0, engine::Random::Range(-200.0f, 200.0f)});
        renderers.push_back(go->AddComponent<engine::MeshRenderer>());
    }
    for (auto _ : state) {
        int visible = 0;
        for (const engine::MeshRenderer* r : renderers) visible += r->isVisible() ? 1 : 0;
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * count);
    engine::Engine::Shutdown();
}
BENCHMARK(BM_RendererVisibility)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
