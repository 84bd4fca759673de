// 100 third-person characters walking and turning on a flat ground: one frame of their motors,
// ground checks, physics and animators together.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/packages/character/ThirdPersonController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace engine;
using engine::character::ThirdPersonController;

// Builds a two-layer animator controller from JSON, registers it as a resource and places a ten by
// ten block of capsule bodies whose animators load it. A Wanderer on each body derives its input
// from Time::time and pushes it through the controller's motor and animator calls, so no input
// device is needed. Setup and the first 60 steps run before the timed loop, where an iteration is
// a single Engine::Step.
const char* kController = R"({
  "parameters": [{"name": "InputHorizontal"}, {"name": "InputVertical"}, {"name": "InputMagnitude"},
                 {"name": "IsGrounded", "type": "Bool"}, {"name": "IsStrafing", "type": "Bool"},
                 {"name": "IsSprinting", "type": "Bool"}, {"name": "IsCrouching", "type": "Bool"},
                 {"name": "GroundDistance"}],
  "layers": [{"name": "Base Layer", "states": [
      {"name": "Idle", "loop": true}, {"name": "Walk", "loop": true, "speedParameter": "InputMagnitude"}],
    "transitions": [
      {"from": "Idle", "to": "Walk", "duration": 0.2, "conditions": [{"parameter": "InputMagnitude", "mode": "Greater", "threshold": 0.1}]},
      {"from": "Walk", "to": "Idle", "duration": 0.2, "conditions": [{"parameter": "InputMagnitude", "mode": "Less", "threshold": 0.1}]}]},
    {"name": "UpperBody", "weight": 0.5, "states": [{"name": "Empty", "loop": true}]}]
})";

// Walks in a slowly turning circle, as a game's input would drive the controller.
class Wanderer : public MonoBehaviour {
public:
    // Angle offset in radians, set after AddComponent: character 99 gets 9.9, so neighbours head
    // in different directions.
    float phase = 0.0f;
    ThirdPersonController* c = nullptr;
    void Start() override {
        // Update uses c unchecked and so depends on Start having run; FixedUpdate tests it and
        // does nothing while it is still null.
        c = GetComponent<ThirdPersonController>();
        c->Init();
    }
    void Update() override {
        // At 0.8 radians a second a full circle takes about 7.9 s. The sine and cosine pair has
        // length 1, so the heading turns while the input strength stays constant.
        const float a = Time::time * 0.8f + phase;
        c->input = {std::sin(a), std::cos(a)};
        c->Sprint(false);
        c->UpdateMotor();
        c->UpdateAnimator();
    }
    void FixedUpdate() override {
        if (c) c->AirControl();
    }
};

void BM_Characters100Frame(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    auto controller = std::make_unique<RuntimeAnimatorController>();
    nlohmann::ordered_json::parse(kController).get_to(*controller);
    Resources::Add("Bench/Character", std::move(controller));
    GameObject* floor = GameObject::Create("Floor");
    // Half the box's thickness of 1 below zero, which puts the walking surface at y = 0.
    floor->transform()->set_position({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->set_size({400, 1, 400});
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("Character");
        go->set_layer(8);
        // Column from the remainder, row from the quotient: i = 57 stands at x = 28, z = 20.
        go->transform()->set_position({4.0f * static_cast<float>(i % 10), 0.02f, 4.0f * static_cast<float>(i / 10)});
        go->AddComponent<Rigidbody>()->set_mass(70.0f);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->set_height(1.8f);
        capsule->set_radius(0.3f);
        // Half the height of 1.8, so the capsule's bottom sits at the object's origin.
        capsule->set_center({0, 0.9f, 0});
        go->AddComponent<Animator>()->runtimeAnimatorController = Resources::Load<RuntimeAnimatorController>("Bench/Character");
        go->AddComponent<ThirdPersonController>();
        go->AddComponent<Wanderer>()->phase = 0.1f * static_cast<float>(i);
    }
    Engine::Step(60, 1.0f / 60.0f);  // settle and get walking
    for (auto _ : state) Engine::Step(1.0f / 60.0f);
    Engine::Shutdown();
    Resources::Clear();
}
BENCHMARK(BM_Characters100Frame)->Unit(benchmark::kMillisecond);

}  // namespace
