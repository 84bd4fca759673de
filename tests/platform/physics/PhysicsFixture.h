/*
 * Builds and steps small physics worlds for the tests: Box and Ball get their object from Place,
 * which sets position and layer before the collider is added, and Steps advances the world by
 * whole steps of kStep.
 */
#pragma once
// A test world with helpers that place colliders and bodies.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/testing/EngineTest.h"

namespace engine::testing {

class PhysicsTest : public EngineTest {
protected:
    // Seconds per step, so 50 steps make one second.
    static constexpr float kStep = 0.02f;

    static GameObject* Place(const std::string& name, Vector3 position, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->set_position(position);
        go->set_layer(layer);
        return go;
    }
    static BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size = Vector3::one(), int layer = 0) {
        auto* box = Place(name, position, layer)->AddComponent<BoxCollider>();
        // Full edge lengths, centred on the position: the floor, 1 high and centred at y = -0.5,
        // has its top at 0.
        box->set_size(size);
        return box;
    }
    static SphereCollider* Ball(const std::string& name, Vector3 position, float radius = 0.5f, int layer = 0) {
        auto* ball = Place(name, position, layer)->AddComponent<SphereCollider>();
        ball->set_radius(radius);
        return ball;
    }
    // A wide static floor whose top is at y = 0.
    static BoxCollider* Floor() { return Box("Floor", {0, -0.5f, 0}, {200, 1, 200}); }
    // Runs whole fixed steps.
    void Steps(int count) { Step(count, kStep); }
};

}  // namespace engine::testing
