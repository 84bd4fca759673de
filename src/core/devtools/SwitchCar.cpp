/*
 * Swaps a walking character for a drivable car and back. R casts a ray, hides the street car it
 * hits and puts a drivable copy in its place; T reverses this, using the copy's last position for
 * both the character and the street car. The driving flag keeps the two steps alternating, and
 * npcCar and createdCar_ carry the pair of cars from one to the other.
 */
#include "core/devtools/SwitchCar.h"

#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/packages/crowd/StreetCarDriver.h"
#include "platform/packages/vehicle/VDM_Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {
constexpr float kBesideTheCar = 1.0f;

void SetActive(engine::GameObject* object, bool value) {
    if (object) object->SetActive(value);
}
}  // namespace

void SwitchCar::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::R) && !driving) {
        TakeOver();
    } else if (Input::GetKeyDown(KeyCode::T) && driving) {
        GiveBack();
    }
}

void SwitchCar::TakeOver() {
    // The checks down to the parent come before any object is switched, so a failed attempt leaves
    // the scene as it was and driving stays false.
    if (!RayCaster || !vdmCar) return;
    playerRay = engine::Ray(RayCaster->position(), RayCaster->forward());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(playerRay, hit)) return;
    // The ray hits a part of the car, so its parent is taken as the car itself; the driver
    // component is optional.
    engine::Transform* parent = hit.transform()->parent();
    if (!parent) return;
    npcCar = parent->gameObject();
    if (auto* driver = npcCar->GetComponent<engine::StreetCarDriver>()) driver->set_enabled(false);
    npcCar->SetActive(false);
    // The new car takes the pose of the part that was hit, not that of its parent.
    engine::Transform* at = hit.transform();
    createdCar_ = engine::Object::Instantiate(vdmCar.get(), at->position(), at->rotation());
    SetActive(Character, false);
    SetActive(CharacterCamera, false);
    SetActive(CarCamera, true);
    // The camera follows a car that did not exist until now, so its target is set on every
    // takeover.
    if (auto* camera = CarCamera ? CarCamera->GetComponent<engine::VDM_Camera>() : nullptr)
        camera->SetTarget(createdCar_->transform());
    driving = true;
}

// Copes with the drivable car having been destroyed meanwhile: the character and the street car
// then return where they were hidden.
void SwitchCar::GiveBack() {
    engine::GameObject* car = createdCar_.get();
    SetActive(Character, true);
    SetActive(CharacterCamera, true);
    // One unit along the car's right side, so a car at (10, 0, 5) whose right is +x puts the
    // character at (11, 0, 5).
    if (car && Character)
        Character->transform()->set_position(car->transform()->position() + car->transform()->right() * kBesideTheCar);
    SetActive(CarCamera, false);
    // The pose is copied while the street car is still hidden, so it does not appear at its old
    // place first.
    if (npcCar && car) {
        npcCar->transform()->set_position(car->transform()->position());
        npcCar->transform()->set_rotation(car->transform()->rotation());
    }
    // The street car comes back where the drivable car was left, its driver still off.
    if (npcCar) npcCar->SetActive(true);
    // Destroyed only after both positions have been read from it.
    if (car) engine::Object::Destroy(car);
    createdCar_ = nullptr;
    driving = false;
}
