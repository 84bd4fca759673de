// Fifty cars driving round on flat ground: the cost of one frame with its one physics step,
// beside raw Bullet's own raycast vehicle with the same chassis, mass, wheels and springs.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/packages/vehicle/VDM_CarController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace {

using namespace engine;

// Seconds per frame. Both benchmarks advance by this one value, so their figures cover the same
// simulated time per iteration.
constexpr float kStep = 0.02f;
constexpr int kCars = 50;
constexpr float kMass = 1350.0f;
constexpr float kRadius = 0.33f;
constexpr float kTravel = 0.3f;
constexpr float kSpring = 50000.0f;  // newtons per metre, per wheel
constexpr float kDamper = 4500.0f;
constexpr float kSteer = 0.3f;       // of full lock: the cars drive in circles
constexpr float kCruise = 30.0f;     // km/h
const btVector3 kShell(0.85f, 0.25f, 2.1f);  // half extents, 0.45 m above the car's origin
// The order is front left, front right, rear left, rear right, with +z forward. The engine's car
// gets its wheel fields by these indices, and the Bullet car treats 0 and 1 as the steered front
// pair and 2 and 3 as the driven rear pair, so reordering the entries changes both cars.
const std::array<btVector3, 4> kWheels{{{-0.78f, 0, 1.35f}, {0.78f, 0, 1.35f}, {-0.78f, 0, -1.35f}, {0.78f, 0, -1.35f}}};

// Lays the cars on a grid of ten columns, 15 m apart both ways, with integer division choosing the
// row. Car 0 stands at (-70, 0.5, -30) and car 49 at (65, 0.5, 30), well inside the 200 m square
// of ground.
Vector3 Spot(int i) { return {15.0f * static_cast<float>(i % 10) - 70.0f, 0.5f, 15.0f * static_cast<float>(i / 10) - 30.0f}; }

void BM_VehicleCars50(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    GameObject* floor = GameObject::Create("Floor");
    // The box is 1 m thick and centred half a metre down, which puts its top face at y = 0.
    floor->transform()->set_position({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->set_size({200, 1, 200});
    std::vector<VDM_CarController*> cars;
    for (int i = 0; i < kCars; ++i) {
        GameObject* car = GameObject::Create("Car");
        car->transform()->set_position(Spot(i));
        car->AddComponent<Rigidbody>()->set_mass(kMass);
        GameObject* shell = GameObject::Create("Shell");
        shell->transform()->SetParent(car->transform(), false);
        // Set after parenting, so the offset counts from the car's own origin and moves with its
        // grid position.
        shell->transform()->set_localPosition({0, 0.45f, 0});
        shell->AddComponent<BoxCollider>()->set_size({2 * kShell.x(), 2 * kShell.y(), 2 * kShell.z()});
        std::array<WheelCollider*, 4> wheels{};
        for (size_t w = 0; w < 4; ++w) {
            GameObject* wheel = GameObject::Create("Wheel");
            wheel->transform()->SetParent(car->transform(), false);
            wheel->transform()->set_localPosition({kWheels[w].x(), kWheels[w].y(), kWheels[w].z()});
            wheels[w] = wheel->AddComponent<WheelCollider>();
            wheels[w]->set_radius(kRadius);
            wheels[w]->set_suspensionDistance(kTravel);
            wheels[w]->set_suspensionSpring({kSpring, kDamper, 0.5f});
        }
        auto* script = car->AddComponent<VDM_CarController>();
        // All four wheels are handed over before the first Engine::Step, so no frame runs with a
        // half-filled controller.
        script->FrontLeftWheelCollider = wheels[0];
        script->FrontRightWheelCollider = wheels[1];
        script->RearLeftWheelCollider = wheels[2];
        script->RearRightWheelCollider = wheels[3];
        script->steerInput = kSteer;
        cars.push_back(script);
    }
    // An on-off throttle: full gas below kCruise, none at or above it. It reads the speed the
    // previous step left behind, so it has to run once before every step to hold the cars near
    // that speed.
    auto drive = [&cars] {
        for (VDM_CarController* car : cars) car->gasInput = car->speed < kCruise ? 1.0f : 0.0f;
    };
    // 200 steps of 0.02 s make 4 s of driving outside the timed loop, which keeps the drop onto
    // the wheels and the first acceleration out of the figure.
    for (int i = 0; i < 200; ++i) drive(), Engine::Step(kStep);  // settled and under way
    for (auto _ : state) {
        drive();
        Engine::Step(kStep);
    }
    Engine::Shutdown();
}
BENCHMARK(BM_VehicleCars50)->Unit(benchmark::kMicrosecond);

// The same scene in Bullet alone: btRaycastVehicle scales springs by the chassis mass and
// spreads them over the wheels.
void BM_RawBulletRaycastVehicle50(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps plain pointers to the four objects above. Declaring them first means they
    // are destroyed after it.
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));

    btBoxShape groundShape(btVector3(100, 0.5f, 100));
    // Zero mass makes the body static in Bullet, so it needs neither inertia nor a motion state.
    btRigidBody ground(0, nullptr, &groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addRigidBody(&ground);

    btBoxShape shellShape(kShell);
    // A compound is needed because a box shape is centred on its body's origin, while the shell
    // sits above it: 0.45 m over the car's origin less 0.1 m gives 0.35 m. All fifty bodies share
    // this one shape and the inertia computed from it, so both must outlive the cars.
    btCompoundShape chassisShape;
    // The body's frame sits at its centre of mass, 0.1 m above the car's origin.
    chassisShape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.35f, 0)), &shellShape);
    btVector3 inertia;
    chassisShape.calculateLocalInertia(kMass, inertia);
    btDefaultVehicleRaycaster raycaster(&world);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = kSpring / (kMass / 4);
    tuning.m_suspensionDamping = kDamper / (kMass / 4);
    tuning.m_suspensionCompression = kDamper / (kMass / 4);
    // Bullet takes this one in centimetres: 0.3 m becomes 30.
    tuning.m_maxSuspensionTravelCm = kTravel * 100;
    tuning.m_frictionSlip = 1.0f;
    // Caps the suspension force of one wheel at four times the car's weight, 4 x 1350 x 9.81 =
    // about 52974 N.
    tuning.m_maxSuspensionForce = 4 * kMass * 9.81f;

    // The member order matters: the vehicle points to the body and the body to the motion state,
    // and members are destroyed last to first, so each goes before what it points to.
    struct Car {
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btRaycastVehicle> vehicle;
    };
    std::vector<Car> cars(kCars);
    for (int i = 0; i < kCars; ++i) {
        const Vector3 at = Spot(i);
        Car& car = cars[static_cast<size_t>(i)];
        car.motion = std::make_unique<btDefaultMotionState>(
            btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y + 0.1f, at.z)));
        car.body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(kMass, car.motion.get(), &chassisShape, inertia));
        // Bullet lets slow bodies fall asleep. This keeps every chassis simulated in each step, so
        // the cost does not drop when a car slows down.
        car.body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(car.body.get());
        car.vehicle = std::make_unique<btRaycastVehicle>(tuning, car.body.get(), &raycaster);
        // Axis indices for right, up and forward: x, y and z, matching the wheel positions with +z
        // in front.
        car.vehicle->setCoordinateSystem(0, 1, 2);
        // As an action of the world, the vehicle is updated inside stepSimulation, so the timed
        // loop needs no separate call for the wheel rays and suspension.
        world.addAction(car.vehicle.get());
        // Wheel positions are given from the car's origin but Bullet wants them from the body's
        // frame, hence the 0.1 m taken off the height. The suspension points down and the axle
        // along -x.
        for (size_t w = 0; w < 4; ++w)
            car.vehicle->addWheel(kWheels[w] - btVector3(0, 0.1f, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0), kTravel,
                                  kRadius, tuning, w < 2);
    }
    // The same on-off throttle, as 2500 N on each rear wheel. The front wheels turn by 0.3 x 38 =
    // 11.4 degrees, converted to the radians Bullet expects.
    auto drive = [&cars] {
        for (Car& car : cars) {
            const bool slow = car.vehicle->getCurrentSpeedKmHour() < kCruise;
            for (int w = 0; w < 4; ++w) {
                car.vehicle->applyEngineForce(w >= 2 && slow ? 2500.0f : 0.0f, w);
                if (w < 2) car.vehicle->setSteeringValue(kSteer * 38.0f * SIMD_RADS_PER_DEG, w);
            }
        }
    };
    // With zero as the maximum of substeps Bullet takes exactly one step of the given length,
    // instead of saving up time and running fixed substeps. That keeps one iteration equal to one
    // physics step.
    for (int i = 0; i < 200; ++i) drive(), world.stepSimulation(kStep, 0, kStep);
    for (auto _ : state) {
        drive();
        world.stepSimulation(kStep, 0, kStep);
    }
    // The cars are declared after the world and so are destroyed before it. Taking them out first
    // leaves the world no pointers to freed vehicles and bodies; the ground is removed for the
    // same reason.
    for (Car& car : cars) {
        world.removeAction(car.vehicle.get());
        world.removeRigidBody(car.body.get());
    }
    world.removeRigidBody(&ground);
}
BENCHMARK(BM_RawBulletRaycastVehicle50)->Unit(benchmark::kMicrosecond);

}  // namespace
