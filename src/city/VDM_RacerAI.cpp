#include "city/VDM_RacerAI.h"

#include <cmath>

#include "carcustom/CarCustomization.h"
#include "city/VDM_AIBrakeZone.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace {
constexpr float kSteerGain = 1.5f;
constexpr float kPullAwayKmh = 10.0f;
constexpr float kCurveBrakeFromKmh = 25.0f;
constexpr float kCurveBrake = 0.25f;
constexpr float kStuckKmh = 5.0f;
constexpr float kReverseAfter = 2.0f;
constexpr float kForwardAfter = 4.0f;
constexpr float kSteerSmoothing = 20.0f;

struct Ray {
    float angle;
    int VDM_RacerAI::*length;
    float start;
};
constexpr Ray kRays[] = {
    {25.0f, &VDM_RacerAI::wideRayLength, -0.5f}, {-25.0f, &VDM_RacerAI::wideRayLength, 0.5f},
    {7.0f, &VDM_RacerAI::tightRayLength, -1.0f}, {-7.0f, &VDM_RacerAI::tightRayLength, 1.0f},
    {90.0f, &VDM_RacerAI::sideRayLength, -1.0f}, {-90.0f, &VDM_RacerAI::sideRayLength, 1.0f},
};
}  // namespace

// The racer shows its catalogue look.
void VDM_RacerAI::Awake() {
    if (auto* look = GetComponent<ZQ::CarCustomization::CarCustomization>()) look->ApplyDefaultData();
}

void VDM_RacerAI::Start() {
    carController = GetComponent<engine::VDM_CarController>();
    if (carController) carController->aiControlled = true;
    if (!waypointsContainer) waypointsContainer = engine::Object::FindObjectOfType<engine::VDM_AIWaypointsContainer>();
    engine::GameObject* child = engine::GameObject::Create("Navigator");
    child->transform()->SetParent(transform(), false);
    navigator = child->AddComponent<engine::NavMeshAgent>();
    navigator->set_radius(1.0f);
    navigator->set_speed(1.0f);
    navigator->set_angularSpeed(100000.0f);
    navigator->set_acceleration(100000.0f);
    navigator->set_height(1.0f);
    navigator->set_avoidancePriority(99);
}

void VDM_RacerAI::Stop() {
    steerInput = 0.0f;
    gasInput = 0.0f;
    brakeInput = 1.0f;
}

float VDM_RacerAI::FrontAxleZ() const {
    const engine::WheelCollider* wheel = carController ? carController->FrontLeftWheelCollider.get() : nullptr;
    return wheel ? wheel->transform()->localPosition().z : 0.0f;
}

void VDM_RacerAI::Update() {
    if (!carController || !carController->canControl) return;
    if (!carController->engineRunning) carController->KillOrStartEngine();
    if (navigator) navigator->transform()->set_localPosition({0.0f, 0.0f, FrontAxleZ()});
}

void VDM_RacerAI::FixedUpdate() {
    if (!carController || !carController->canControl) return;
    Navigation();
    FixedRaycasts();
    FeedRCC();
    Resetting();
}

void VDM_RacerAI::Navigation() {
    float steer = 0.0f;
    if (navigator) {
        const engine::Vector3 desired = transform()->InverseTransformDirection(navigator->desiredVelocity());
        steer = engine::Mathf::Clamp(kSteerGain * desired.x, -1.0f, 1.0f);
    }
    if (!waypointsContainer || waypointsContainer->waypoints.empty()) {
        engine::Debug::LogError(!waypointsContainer ? "Waypoints Container Couldn't Found!"
                                                    : "Waypoints Container Doesn't Have Any Waypoints!",
                                this);
        Stop();
        return;
    }
    const int count = waypointsContainer->Count();
    if (currentWaypoint >= count || currentWaypoint < 0) currentWaypoint = 0;
    const engine::Transform* point = waypointsContainer->waypoints[static_cast<std::size_t>(currentWaypoint)].get();
    if (point) {
        const engine::Vector3 target{point->position().x, transform()->position().y, point->position().z};
        const engine::Vector3 offset = transform()->InverseTransformPoint(target);
        if (navigator && navigator->isOnNavMesh()) navigator->SetDestination(target);
        if (offset.magnitude() < static_cast<float>(nextWaypointPassRadius)) {
            ++currentWaypoint;
            ++totalWaypointPassed;
            if (currentWaypoint >= count) {
                currentWaypoint = 0;
                ++lap;
            }
        }
    } else {
        // A destroyed waypoint is stepped over.
        currentWaypoint = (currentWaypoint + 1) % count;
    }

    const float speed = carController->speed;
    const bool shifting = carController->changingGear;
    // A zone that asks for standstill (a target of 0) brakes fully instead of dividing by it.
    const bool stopZone = inBrakeZone && maximumSpeedInBrakeZone <= 0.0f;
    if (stopZone)
        gasInput = 0.0f;
    else if (inBrakeZone)
        gasInput = shifting ? 0.0f : engine::Mathf::Lerp(1.0f, 0.0f, speed / maximumSpeedInBrakeZone);
    else if (speed < kPullAwayKmh)
        gasInput = shifting ? 0.0f : 1.0f;
    else
        gasInput = shifting ? 0.0f
                            : engine::Mathf::Clamp(1.0f - (std::fabs(steer / 10.0f) - std::fabs(rayInput / 10.0f)),
                                                   0.75f, 1.0f);

    steerInput = engine::Mathf::Clamp(ignoreWaypointNow ? rayInput : steer + rayInput, -1.0f, 1.0f) *
                 static_cast<float>(carController->direction);

    if (stopZone)
        brakeInput = 1.0f;
    else if (inBrakeZone)
        brakeInput = engine::Mathf::Lerp(0.0f, 1.0f, (speed - maximumSpeedInBrakeZone) / maximumSpeedInBrakeZone);
    else if (speed >= kCurveBrakeFromKmh)
        brakeInput = engine::Mathf::Lerp(0.0f, kCurveBrake, std::fabs(steerInput));
    else
        brakeInput = 0.0f;
}

float VDM_RacerAI::RayHit(engine::Vector3 origin, engine::Vector3 direction, float length) const {
    float nearest = -1.0f;
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(origin, direction, length, obstacleLayers)) {
        if (!hit.collider || hit.collider->isTrigger() || hit.collider->transform()->root() == transform()->root())
            continue;
        if (nearest < 0.0f || hit.distance < nearest) nearest = hit.distance;
    }
    return nearest;
}

void VDM_RacerAI::FixedRaycasts() {
    const engine::Vector3 origin = transform()->position() + RayCastsOffset + transform()->forward() * FrontAxleZ();
    const engine::Vector3 up = transform()->up();
    float sum = 0.0f;
    bool any = false;
    for (const Ray& ray : kRays) {
        const float length = static_cast<float>(this->*ray.length);
        const engine::Vector3 direction = engine::Quaternion::AngleAxis(ray.angle, up) * transform()->forward();
        const float d = RayHit(origin, direction, length);
        if (d < 0.0f) continue;
        any = true;
        sum += engine::Mathf::Lerp(ray.start, 0.0f, d / length);
    }
    raycasting = any;
    rayInput = any ? sum : 0.0f;
    ignoreWaypointNow = any && std::fabs(rayInput) > 0.5f;
}

void VDM_RacerAI::FeedRCC() {
    engine::VDM_CarController& car = *carController;
    const bool forward = car.direction == 1;
    float gas = forward ? gasInput : 0.0f;
    if (forward && limitSpeed) gas *= engine::Mathf::Clamp01(engine::Mathf::Lerp(10.0f, 0.0f, car.speed / maximumSpeed));
    car.gasInput = gas;
    car.steerInput = smoothedSteer
                         ? engine::Mathf::Lerp(car.steerInput, steerInput, engine::Time::deltaTime * kSteerSmoothing)
                         : steerInput;
    car.brakeInput = forward ? brakeInput : gasInput;
}

void VDM_RacerAI::Resetting() {
    engine::VDM_CarController& car = *carController;
    const float forwardVelocity =
        car.rigid ? transform()->InverseTransformDirection(car.rigid->velocity()).z : 0.0f;
    if (car.speed <= kStuckKmh && forwardVelocity < 1.0f) resetTime += engine::Time::deltaTime;
    if (resetTime >= kReverseAfter) car.direction = -1;
    if (resetTime >= kForwardAfter || car.speed >= kCurveBrakeFromKmh) {
        car.direction = 1;
        resetTime = 0.0f;
    }
}

void VDM_RacerAI::OnTriggerEnter(engine::Collider* other) {
    if (const auto* zone = other->GetComponent<VDM_AIBrakeZone>()) {
        inBrakeZone = true;
        maximumSpeedInBrakeZone = zone->targetSpeed;
    }
}

void VDM_RacerAI::OnTriggerExit(engine::Collider* other) {
    if (other->GetComponent<VDM_AIBrakeZone>()) {
        inBrakeZone = false;
        maximumSpeedInBrakeZone = 0.0f;
    }
}
