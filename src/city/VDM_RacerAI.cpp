/*
 * Turns the next waypoint and the obstacle rays into gas, steering and brake for a car controller.
 * Start finds the controller and the waypoints and builds the navigation agent; each physics step
 * then runs Navigation, FixedRaycasts, FeedRCC and Resetting in that order. They share results
 * through the member fields, so the ray results that Navigation reads come from the step before.
 * Brake zones enter the same calculation through the trigger callbacks.
 */
#include "city/VDM_RacerAI.h"

#include <cmath>

#include "carcustom/CarCustomization.h"
#include "city/AIDriving.h"
#include "city/VDM_AIBrakeZone.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"

namespace {
constexpr float kSteerGain = 1.5f;
constexpr float kCurveBrakeFromKmh = 25.0f;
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
    // Speed 1 keeps the desired velocity at about unit length at most, so its sideways part can
    // serve as a steering value; the huge turning and acceleration limits let the agent change
    // direction almost at once.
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

void VDM_RacerAI::Update() {
    if (!carController || !carController->canControl) return;
    if (!carController->engineRunning) carController->KillOrStartEngine();
    // The agent moves on its own toward its destination, so it is put back at the front axle every
    // frame.
    if (navigator) navigator->transform()->set_localPosition({0.0f, 0.0f, AIDriving::FrontAxleZ(carController.get())});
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
        // In the car's own frame x is the sideways part: 0.4 gives a steer of 0.6, while 0.8 gives
        // 1.2 and is cut to 1.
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
    // The index can be out of range, for example after the container has lost waypoints; the round
    // then restarts at 0 without counting a lap.
    if (currentWaypoint >= count || currentWaypoint < 0) currentWaypoint = 0;
    const engine::Transform* point = waypointsContainer->waypoints[static_cast<std::size_t>(currentWaypoint)].get();
    if (point) {
        // The target takes the car's height, so a waypoint placed well above the road can still be
        // passed.
        const engine::Vector3 target{point->position().x, transform()->position().y, point->position().z};
        const engine::Vector3 offset = transform()->InverseTransformPoint(target);
        if (navigator && navigator->isOnNavMesh())
            navigator->SetDestination(target);
        else
            steer = AIDriving::SteerTowards(transform(), target, kSteerGain);
        // With 10 waypoints, passing index 9 makes the index 10, which wraps to 0 and adds a lap.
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

    const AIDriving::Pedals pedals = AIDriving::Drive(*carController, {inBrakeZone, maximumSpeedInBrakeZone}, steer,
                                                      rayInput, ignoreWaypointNow, kCurveBrakeFromKmh);
    gasInput = pedals.gas;
    steerInput = pedals.steer;
    brakeInput = pedals.brake;
}

void VDM_RacerAI::FixedRaycasts() {
    const engine::Vector3 origin =
        transform()->position() + RayCastsOffset + transform()->forward() * AIDriving::FrontAxleZ(carController.get());
    raycasting = AIDriving::CastRays(transform(), origin, {wideRayLength, tightRayLength, sideRayLength, obstacleLayers},
                                     rayInput);
    // Either side counts: a rayInput of -0.6 sets the flag, exactly 0.5 does not. Navigation hands
    // it to Drive in the next step.
    ignoreWaypointNow = raycasting && std::fabs(rayInput) > 0.5f;
}

void VDM_RacerAI::FeedRCC() {
    AIDriving::Feed(*carController, gasInput, steerInput, brakeInput, limitSpeed, maximumSpeed, smoothedSteer);
}

void VDM_RacerAI::Resetting() { AIDriving::Unstick(*carController, transform(), resetTime); }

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
