// The display back end's frame on the CPU: building a frame's draw list from the models (no
// graphics context, so this runs headless), with the draw calls and triangles it issues.
// The gameplay district is drawn as it loads (its models stand in collider shapes), with the
// player on foot beside the parked car; a street of collider-shaped objects shows the cost of
// the shapes alone.
#include <benchmark/benchmark.h>

#include "core/profile/PlayerDataManager.h"
#include "scenes/GameScenes.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/window/DrawListBuilder.h"
#include "player/character/CharacterController.h"
#include "player/enterexit/EnterExitCar.h"

namespace {

using namespace engine;

// Builds the frame's draw list from the models as they stand, again and again, and reports
// what the last one draws.
void MeasureDrawList(benchmark::State& state, float pixelScale = 1.0f) {
    window::DrawListBuilder builder;
    window::FrameDrawList frame;
    builder.Build(frame, pixelScale);
    for (auto _ : state) {
        builder.Build(frame, pixelScale);
        benchmark::DoNotOptimize(frame.sceneIndices.data());
        benchmark::DoNotOptimize(frame.uiIndices.data());
    }
    state.counters["draw_calls"] = frame.drawCalls();
    state.counters["triangles"] = frame.triangles();
}

// The main menu as a later run first shows it (with the rating and name popups), drawn into
// a window of two thirds of the screen.
void BM_MenuDrawList(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    PlayerPrefs::OpenInMemory();
    PlayerDataManager::LoadData();
    PlayerDataManager::Data->Progress.FinishedFirstCinematics = true;
    PlayerDataManager::SaveData();
    ZQ::Scenes::RegisterGameScenes();
    SceneManager::LoadScene(0);
    while (SceneManager::GetActiveScene().name() != "Main-Menu" && Time::unscaledTime < 60) Engine::Step(1.0f / 30.0f);
    for (int i = 0; i < 60; ++i) Engine::Step(1.0f / 30.0f);
    MeasureDrawList(state, 2.0f / 3.0f);
    Engine::Shutdown();
    PlayerPrefs::Close();
}
BENCHMARK(BM_MenuDrawList)->Unit(benchmark::kMicrosecond);

// The gameplay scene's district (its layout, the player character and the parked car) a second
// after it loaded, drawn into a window of two thirds of the screen as the menu is.
void BM_DistrictDrawList(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    PlayerPrefs::OpenInMemory();
    ZQ::Scenes::RegisterGameScenes();
    PlayerDataManager::LoadData();
    SceneManager::LoadScene("Gameplay");
    Engine::Step(60, 1.0f / 60.0f);
    if (!Object::FindObjectOfType<EnterExitCar>() || !ZQ::CharacterController::CharacterController::LocalPlayerCharacter)
        state.SkipWithError("the district has no car or no player character");
    MeasureDrawList(state, 2.0f / 3.0f);
    Engine::Shutdown();
    StaticState::ResetAll();
    PlayerPrefs::Close();
}
BENCHMARK(BM_DistrictDrawList)->Unit(benchmark::kMicrosecond);

// A street of 200 box-shaped buildings and 200 capsule-shaped people, none with a mesh.
void BM_ColliderStreetDrawList(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    Material material(Shader::Find("Standard"));
    GameObject* eye = GameObject::Create("Camera");
    eye->set_tag("MainCamera");
    eye->transform()->set_position(Vector3(0, 20, -40));
    eye->transform()->set_eulerAngles(Vector3(25, 0, 0));
    eye->AddComponent<Camera>();
    for (int i = 0; i < 200; ++i) {
        GameObject* building = GameObject::Create("Building");
        building->transform()->set_position(Vector3((i % 20 - 10) * 6.0f, 0, (i / 20) * 8.0f));
        building->AddComponent<MeshRenderer>()->set_sharedMaterial(&material);
        building->AddComponent<BoxCollider>()->set_size(Vector3(4, 10, 5));
        GameObject* person = GameObject::Create("Person");
        person->transform()->set_position(Vector3((i % 20 - 10) * 6.0f + 3, 1, (i / 20) * 8.0f + 4));
        person->AddComponent<MeshRenderer>()->set_sharedMaterial(&material);
        person->AddComponent<CapsuleCollider>();
    }
    Engine::Step(1.0f / 60.0f);
    MeasureDrawList(state);
    Engine::Shutdown();
}
BENCHMARK(BM_ColliderStreetDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
