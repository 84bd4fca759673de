#pragma once
// VDM_RacerAI: drives an opponent car of the street race round the closed loop of a waypoint
// container. A small navigation agent of its own (child "Navigator", at the front axle) gives
// the steering direction along the navigation mesh; six obstacle rays correct it; the car
// slows in curves and inside brake zones, and backs up for a moment when it is stuck.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/packages/vehicle/VDM_AIWaypointsContainer.h"
#include "platform/packages/vehicle/VDM_CarController.h"
#include "platform/physics/Physics.h"

class VDM_RacerAI : public engine::MonoBehaviour {
public:
    engine::Ref<engine::VDM_CarController> carController;
    engine::Ref<engine::VDM_AIWaypointsContainer> waypointsContainer;
    int currentWaypoint = 0;
    int wideRayLength = 20;
    int tightRayLength = 20;
    int sideRayLength = 3;
    int obstacleLayers = engine::Physics::AllLayers;
    float rayInput = 0.0f;
    bool raycasting = false;
    float resetTime = 0.0f;
    float steerInput = 0.0f;
    float gasInput = 0.0f;
    float brakeInput = 0.0f;
    bool limitSpeed = false;
    float maximumSpeed = 100.0f;  // km/h
    bool smoothedSteer = true;
    float maximumSpeedInBrakeZone = 0.0f;  // km/h
    bool inBrakeZone = false;
    engine::Ref<engine::NavMeshAgent> navigator;
    int lap = 0;
    int totalWaypointPassed = 0;
    int nextWaypointPassRadius = 40;
    bool ignoreWaypointNow = false;
    engine::Vector3 RayCastsOffset;

    void Stop();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    void Navigation();
    void FixedRaycasts();
    void FeedRCC();
    void Resetting();
};
