/*
 * Gives character tests a fixture that builds everything in code, with no asset files. Character
 * assembles a body, capsule, animator, controller and ScriptedInput on one object, and
 * ControllerAsset supplies the animator with states parsed from the JSON text below. A test writes
 * its wishes into the ScriptedInput, which passes them to the controller on each engine step. The
 * controller is initialised by the script's Start, so a new character needs a Step before it can
 * be used.
 */
#pragma once
// The test ground for characters: a floor, a 20° ramp, a 0.4 m step, a 1 m box, a low ceiling and
// a 60° slope, and characters driven by a scripted input that calls the controller the way the
// game's input does (move, sprint, motor and animation each frame, the physics step in FixedUpdate).
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/packages/character/ThirdPersonController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"

namespace engine::testing {

// States and parameters are linked by name alone: every transition, condition and speedParameter
// must repeat a name declared here, so a renamed one has to be changed in all its places.
inline const char* kCharacterController = R"({
  "parameters": [
    {"name": "InputHorizontal"}, {"name": "InputVertical"}, {"name": "InputMagnitude"},
    {"name": "IsGrounded", "type": "Bool"}, {"name": "IsStrafing", "type": "Bool"},
    {"name": "IsSprinting", "type": "Bool"}, {"name": "IsCrouching", "type": "Bool"},
    {"name": "GroundDistance"}, {"name": "ReloadID", "type": "Int"}, {"name": "Reload", "type": "Trigger"},
    {"name": "EquipItem", "type": "Trigger"}, {"name": "AttackID", "type": "Int"}, {"name": "WeakAttack", "type": "Trigger"}
  ],
  "layers": [
    {"name": "Base Layer", "defaultState": "Locomotion", "states": [
      {"name": "Locomotion", "tag": "Locomotion", "loop": true, "length": 1, "speedParameter": "InputMagnitude"},
      {"name": "Roll", "tag": "CustomAction", "length": 0.6},
      {"name": "Punch", "tag": "Attack", "length": 0.5,
       "events": [{"time": 0.3, "function": "OnEnableAttack"}, {"time": 0.6, "function": "OnDisableAttack"}]}
    ], "transitions": [
      {"from": "Roll", "to": "Locomotion", "exitTime": 1.0, "duration": 0.1},
      {"from": "Any State", "to": "Punch", "conditions": [{"parameter": "WeakAttack"}]},
      {"from": "Punch", "to": "Locomotion", "exitTime": 1.0}
    ]},
    {"name": "UpperBody", "states": [
      {"name": "Empty", "loop": true},
      {"name": "Equip", "tag": "IsEquipping", "length": 0.5},
      {"name": "Reload", "tag": "Reload", "length": 1.2}
    ], "transitions": [
      {"from": "Any State", "to": "Equip", "conditions": [{"parameter": "EquipItem"}]},
      {"from": "Any State", "to": "Reload", "conditions": [{"parameter": "Reload"}]},
      {"from": "Equip", "to": "Empty", "exitTime": 1.0},
      {"from": "Reload", "to": "Empty", "exitTime": 1.0}
    ]},
    {"name": "OnlyArms", "weight": 0, "states": [{"name": "Hold", "loop": true}]}
  ]
})";

// Calls the controller each frame from scripted values.
class ScriptedInput : public MonoBehaviour {
public:
    // Stays in force until a test changes it, as it is handed over again each frame.
    Vector2 move;
    bool sprint = false;
    Transform* camera = nullptr;  // strafing turns with it
    // Runs after Character has added all components, so Init can find them.
    void Start() override { GetComponent<character::ThirdPersonController>()->Init(); }
    void Update() override {
        auto* c = GetComponent<character::ThirdPersonController>();
        // Input and sprint come first, since the motor works from them, and the animator comes
        // last to show what the motor made of them.
        c->input = move;
        c->Sprint(sprint);
        if (camera) {
            c->UpdateTargetDirection(camera);
            // The target direction follows the camera in either mode, but the body itself turns
            // with it only while strafing.
            if (c->isStrafing) c->RotateWithAnotherTransform(camera);
        }
        c->UpdateMotor();
        c->UpdateAnimator();
    }
    void FixedUpdate() override { GetComponent<character::ThirdPersonController>()->AirControl(); }
};

class CharacterTest : public EngineTest {
protected:
    static constexpr int kCharacterLayer = 8;

    // Physics is used through static calls, so whatever a test leaves there, such as ignored
    // collider pairs, would carry over into the next one.
    ~CharacterTest() override { Physics::ResetForTests(); }

    // The box is centred on the object, so a face lies half the size from the centre: a wall at z
    // = -1.5 and 0.1 thick has its faces at -1.45 and -1.55.
    static BoxCollider* Block(const std::string& name, Vector3 center, Vector3 size, Vector3 euler = Vector3::zero()) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPositionAndRotation(center, Quaternion::Euler(euler));
        auto* box = go->AddComponent<BoxCollider>();
        box->set_size(size);
        return box;
    }

    // Along +x from the origin the ground is flat; the features lie on their own lanes along +z.
    static void Ground() {
        // One thick and centred at -0.5, which puts the top at y = 0, the height that feet
        // positions are given in.
        Block("Floor", {0, -0.5f, 0}, {400, 1, 400});
    }

    static Ref<RuntimeAnimatorController> ControllerAsset() {
        // Parsed at the first call and then taken from Resources, so all characters share one
        // asset.
        if (!Resources::Load<RuntimeAnimatorController>("Tests/Character")) {
            auto controller = std::make_unique<RuntimeAnimatorController>();
            nlohmann::ordered_json::parse(kCharacterController).get_to(*controller);
            Resources::Add("Tests/Character", std::move(controller));
        }
        return Resources::Load<RuntimeAnimatorController>("Tests/Character");
    }

    static character::ThirdPersonController* Character(const std::string& name, Vector3 feet, float yaw = 0.0f) {
        GameObject* go = GameObject::Create(name);
        go->set_layer(kCharacterLayer);
        // Starts 0.02 above the given feet, so the capsule does not begin in contact with the
        // floor.
        go->transform()->SetPositionAndRotation(feet + Vector3::up() * 0.02f, Quaternion::Euler(0, yaw, 0));
        auto* body = go->AddComponent<Rigidbody>();
        body->set_mass(70.0f);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->set_height(1.8f);
        capsule->set_radius(0.3f);
        // Half the height of 1.8, which puts the capsule's lowest point at the object's origin, so
        // the transform's position is that of the feet.
        capsule->set_center({0, 0.9f, 0});
        go->AddComponent<Animator>()->runtimeAnimatorController = ControllerAsset();
        auto* controller = go->AddComponent<character::ThirdPersonController>();
        go->AddComponent<ScriptedInput>();
        return controller;
    }
    // For characters made by Character, which gives each one its ScriptedInput.
    static ScriptedInput* Input(character::ThirdPersonController* c) { return c->GetComponent<ScriptedInput>(); }

    static constexpr float kFixed = 0.02f;
};

}  // namespace engine::testing
