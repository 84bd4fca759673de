#pragma once
// A developer tool of the test scenes: "r" takes over the street car the ray caster points at
// (its driver switched off, the car hidden, a drivable car put in its place and followed by the
// car camera); "t" puts the character back beside that car and the street car where it stands.
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Ray.h"

class SwitchCar : public engine::MonoBehaviour {
public:
    engine::Ray playerRay;  // the last ray cast
    engine::Ref<engine::Transform> RayCaster;
    float RayDistance = 0.0f;  // the ray is unbounded
    engine::Ref<engine::GameObject> Character;
    engine::Ref<engine::GameObject> CharacterCamera;
    engine::Ref<engine::GameObject> CarCamera;
    bool driving = false;
    engine::Ref<engine::GameObject> npcCar;
    engine::Ref<engine::GameObject> vdmCar;  // template

    // The drivable car standing in for the street car while driving.
    engine::GameObject* CreatedCar() const { return createdCar_.get(); }

    void Update() override;

private:
    void TakeOver();
    void GiveBack();

    engine::Ref<engine::GameObject> createdCar_;
};
