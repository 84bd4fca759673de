/*
 * Builds drivable cars in code from a table of measurements and registers one builder per table
 * row under its template path. A builder makes the root first, then hangs the collider, wheels,
 * seats, doors and damage objects under it, and hands their transforms and colliders to the
 * scripts that use them. Positions are local to the root and derive from the model's width,
 * length, wheel base and wheel radius, so a new car needs only a new row.
 */
#include "player/car/PlayerCars.h"

#include <array>

#include "carcustom/CarCustomization.h"
#include "core/helpers/LifeTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/net/NetworkView.h"
#include "platform/packages/vehicle/VDM_CarController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "player/car/CarController.h"
#include "player/car/CarDamageHandler.h"
#include "player/car/CarDamageListener.h"
#include "player/enterexit/EnterExitCar.h"

using namespace engine;

namespace ZQ {
namespace {

GameObject* Child(Transform* parent, const char* name, Vector3 localPosition = {}, bool active = true) {
    GameObject* go = GameObject::Create(name);
    // Passing false keeps the local pose rather than the world one, so the position set next is
    // measured from the parent.
    go->transform()->SetParent(parent, false);
    go->transform()->set_localPosition(localPosition);
    go->SetActive(active);
    return go;
}

GameObject* BuildCar(const PlayerCarModel& model) {
    // The object is named after the part behind the first slash, "Cars/Car-01" giving "Car-01"; a
    // path without a slash is used whole, because npos + 1 wraps to 0.
    GameObject* car = GameObject::Create(model.Path.substr(model.Path.find('/') + 1));
    car->set_tag("Car");
    Transform* root = car->transform();
    auto* body = car->AddComponent<Rigidbody>();
    body->set_mass(model.Mass);
    body->set_angularDrag(0.05f);
    car->AddComponent<NetworkView>();

    const float halfWidth = model.Width * 0.5f;
    // The body's collider carries the tag too: what touches a car (the traffic's contact brake)
    // asks the collider it met.
    GameObject* shell = Child(root, "Body", {0, 0.75f, 0});
    shell->set_tag("Car");
    shell->AddComponent<BoxCollider>()->set_size({model.Width, 0.8f, model.Length});
    // For car_01 the wheels stand 2.6 / 2 = 1.3 m before and behind the origin and 0.875 - 0.12 =
    // 0.755 m to each side, just inside the body.
    const float axle = model.WheelBase * 0.5f, track = halfWidth - 0.12f;
    const std::array<Vector3, 4> spots{{{-track, model.WheelRadius + 0.1f, axle},
                                        {track, model.WheelRadius + 0.1f, axle},
                                        {-track, model.WheelRadius + 0.1f, -axle},
                                        {track, model.WheelRadius + 0.1f, -axle}}};
    // The names, spots and wheels share one index: front left, front right, rear left, rear right.
    // The car script's four wheel fields below rely on that order.
    const std::array<const char*, 4> names{"Wheel-FL", "Wheel-FR", "Wheel-RL", "Wheel-RR"};
    std::array<WheelCollider*, 4> wheels{};
    for (size_t i = 0; i < 4; ++i) {
        wheels[i] = Child(root, names[i], spots[i])->AddComponent<WheelCollider>();
        wheels[i]->set_radius(model.WheelRadius);
        wheels[i]->set_suspensionDistance(0.3f);
        // Spring and damper grow with the mass, so heavy and light cars sit alike: 1250 kg gives
        // 46250 and 4125.
        wheels[i]->set_suspensionSpring({model.Mass * 37.0f, model.Mass * 3.3f, 0.5f});
    }

    GameObject* seats = Child(root, "Seats");
    GameObject* driver = Child(seats->transform(), "Driver-Seat", {-0.38f, 0.55f, -0.1f});
    GameObject* leftHand = Child(driver->transform(), "Driver-Left-Hand", {-0.18f, 0.45f, 0.45f});
    GameObject* rightHand = Child(driver->transform(), "Driver-Right-Hand", {0.18f, 0.45f, 0.45f});
    Child(seats->transform(), "Passenger-Seat", {0.38f, 0.55f, -0.1f});
    // Both exits lie 0.8 m outside the body, so car_01's driver steps out at x = -1.675, clear of
    // the box collider.
    GameObject* getOut = Child(root, "Get-Out-Position", {-(halfWidth + 0.8f), 0, 0});
    GameObject* passengerGetOut = Child(root, "Passenger-Get-Out-Position", {halfWidth + 0.8f, 0, 0});
    GameObject* doors = Child(root, "Doors");
    Child(doors->transform(), "Door-Left", {-halfWidth, 0.75f, 0.2f});
    Child(doors->transform(), "Door-Right", {halfWidth, 0.75f, 0.2f});

    auto* script = car->AddComponent<VDM_CarController>();
    script->FrontLeftWheelCollider = wheels[0];
    script->FrontRightWheelCollider = wheels[1];
    script->RearLeftWheelCollider = wheels[2];
    script->RearRightWheelCollider = wheels[3];
    script->maxEngineTorque = model.Torque;
    script->maxspeed = model.MaxSpeed;
    car->AddComponent<CarCustomization::CarCustomization>()->CarId = model.Id;
    car->AddComponent<CarController>();
    auto* entry = car->AddComponent<EnterExitCar>();
    entry->DriverSeat.GetOutPosition = getOut->transform();
    entry->CarSeats.push_back({passengerGetOut->transform(), false});
    entry->DriverIKInCar = {driver->transform(), leftHand->transform(), rightHand->transform()};

    // The damage object sits toward the front, 4.2 * 0.35 = 1.47 m ahead of the origin for car_01,
    // and the smoke and fire share that spot.
    GameObject* damage = Child(root, "Damage", {0, 0.9f, model.Length * 0.35f});
    auto* handler = damage->AddComponent<CarDamageHandler>();
    handler->carBehavior = CarBehavior::Player;
    handler->Smoke = Child(damage->transform(), "Smoke", {}, false);
    handler->Fire = Child(damage->transform(), "Fire", {}, false);
    // The negative z undoes the damage object's forward shift, so the wreck is centred on the car;
    // its height comes to 0.9 - 0.5 = 0.4 m.
    GameObject* wreck = Child(damage->transform(), "Destroyed-Car", {0, -0.5f, -model.Length * 0.35f}, false);
    wreck->AddComponent<BoxCollider>()->set_size({model.Width, 1.0f, model.Length});
    handler->DestroyedCar = wreck;
    GameObject* explosion = Child(damage->transform(), "Explosion", {}, false);
    explosion->AddComponent<LifeTime>()->Lifetime = 3.0f;
    handler->ExplosionEffect = explosion;
    // Added once the damage object is in place, since the listener's Awake searches the children
    // for the handler.
    car->AddComponent<CarDamageListener>();
    return car;
}

}  // namespace

const std::vector<PlayerCarModel>& PlayerCarModels() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. Rows are positional and must follow the field order of PlayerCarModel.
    static const std::vector<PlayerCarModel> models{
        {"car_01", "Cars/Car-01", 1250, 190, 190, 1.75f, 4.2f, 2.6f, 0.32f},
        {"car_02", "Cars/Car-02", 1350, 230, 205, 1.8f, 4.4f, 2.7f, 0.33f},
        {"car_03", "Cars/Car-03", 1450, 300, 230, 1.85f, 4.5f, 2.75f, 0.34f},
        {"car_04", "Cars/Car-04", 1900, 360, 185, 1.95f, 4.8f, 2.9f, 0.38f},
        {"car_05", "Cars/Car-05", 1400, 420, 260, 1.9f, 4.4f, 2.65f, 0.34f},
    };
    return models;
}

void RegisterPlayerCars() {
    // Each builder captures its own copy of the model, so it does not depend on the loop variable.
    for (const PlayerCarModel& model : PlayerCarModels())
        Resources::RegisterTemplate(model.Path, [model] { return BuildCar(model); });
}

}  // namespace ZQ
