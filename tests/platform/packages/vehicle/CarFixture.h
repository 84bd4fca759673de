#pragma once
// A world with a wide floor and helpers that build cars: a 1,350 kg saloon on four 0.33 m
// wheels, 2.7 m between the axles, driven by a VDM_CarController, facing +z.
#include <array>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/packages/vehicle/VDM_CarController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/testing/EngineTest.h"

namespace engine::testing {

class CarTest : public EngineTest {
protected:
    static constexpr float kStep = 0.02f;  // one physics step per frame

    static BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->set_position(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->set_size(size);
        return box;
    }
    // A static floor 200 m wide and 4 km long from z = -100, its top at y = 0, laid in 200 m
    // tiles (ray casts against one huge box lose precision).
    static void Floor() {
        for (int i = 0; i < 20; ++i) Box("Floor", {0, -0.5f, 200.0f * static_cast<float>(i)}, {200, 1, 200});
    }

    static VDM_CarController* MakeCar(const std::string& name, Vector3 position,
                                      Quaternion rotation = Quaternion::identity()) {
        GameObject* car = GameObject::Create(name);
        car->transform()->SetPositionAndRotation(position, rotation);
        auto* body = car->AddComponent<Rigidbody>();
        body->set_mass(1350);
        body->set_angularDrag(0.05f);
        GameObject* shell = GameObject::Create("Shell");
        shell->transform()->SetParent(car->transform(), false);
        shell->transform()->set_localPosition({0, 0.45f, 0});
        shell->AddComponent<BoxCollider>()->set_size({1.7f, 0.5f, 4.2f});
        const std::array<Vector3, 4> spots{{{-0.78f, 0, 1.35f}, {0.78f, 0, 1.35f}, {-0.78f, 0, -1.35f}, {0.78f, 0, -1.35f}}};
        std::array<WheelCollider*, 4> wheels{};
        for (size_t i = 0; i < 4; ++i) {
            GameObject* w = GameObject::Create("Wheel");
            w->transform()->SetParent(car->transform(), false);
            w->transform()->set_localPosition(spots[i]);
            wheels[i] = w->AddComponent<WheelCollider>();
            wheels[i]->set_radius(0.33f);
            wheels[i]->set_suspensionDistance(0.3f);
            wheels[i]->set_suspensionSpring({50000.0f, 4500.0f, 0.5f});
        }
        auto* script = car->AddComponent<VDM_CarController>();
        script->FrontLeftWheelCollider = wheels[0];
        script->FrontRightWheelCollider = wheels[1];
        script->RearLeftWheelCollider = wheels[2];
        script->RearRightWheelCollider = wheels[3];
        return script;
    }
    // A car on the floor, settled on its springs.
    VDM_CarController* SettledCar(const std::string& name = "Car", Vector3 position = {0, 0.5f, 0}) {
        VDM_CarController* car = MakeCar(name, position);
        Frames(50);
        return car;
    }

    void Frames(int count) { Step(count, kStep); }
    static float ForwardSpeed(const VDM_CarController* car) {
        return Vector3::Dot(car->rigid->velocity(), car->transform()->forward()) * 3.6f;
    }
    // Full gas until the car reaches kmh (or seconds run out); the seconds it took.
    float DriveUpTo(VDM_CarController* car, float kmh, float seconds = 30.0f) {
        car->gasInput = 1;
        car->brakeInput = 0;
        float t = 0;
        while (ForwardSpeed(car) < kmh && t < seconds) {
            Frames(1);
            t += kStep;
        }
        return t;
    }
};

}  // namespace engine::testing
