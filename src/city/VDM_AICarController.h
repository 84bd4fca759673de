#pragma once
// VDM_AICarController: drives a police car. It steers the car script toward the one chase
// target all police cars share (through a navigation agent of its own), corrects the steering
// with six obstacle rays, slows in brake zones, backs up when stuck, jumps to a hidden spawn
// point when it has fallen far behind, arrests the player whose car stands still beside it
// ("busted"), and lets its officer out to chase on foot when the player walks. The controller
// only computes inputs; the vehicle package's car script on the same object moves the car.
// A waypoint-following mode is kept for templates that choose it.
#include <vector>

#include "city/AIDriving.h"
#include "city/Crime.h"
#include "city/IPoliceCarDamage.h"
#include "core/common/Callbacks.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/packages/vehicle/VDM_AIWaypointsContainer.h"
#include "platform/packages/vehicle/VDM_CarController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace Tolvek::PoliceSystem {

class PoliceOfficerAI;

class VDM_AICarController : public engine::MonoBehaviour {
public:
    enum class AIType { FollowWaypoints = 0, ChaseTarget = 1 };

    engine::Ref<engine::VDM_CarController> carController;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::VDM_AIWaypointsContainer> waypointsContainer;
    int currentWaypoint = 0;
    AIType _AIType = AIType::FollowWaypoints;
    int wideRayLength = 20;
    int tightRayLength = 20;
    int sideRayLength = 3;
    int obstacleLayers = 1;
    float rayInput = 0.0f;
    bool ignoreWaypointNow = false;
    float steerInput = 0.0f;
    float gasInput = 0.0f;
    float brakeInput = 0.0f;
    bool limitSpeed = false;
    float maximumSpeed = 100.0f;
    bool smoothedSteer = true;
    bool inBrakeZone = false;
    float maximumSpeedInBrakeZone = 0.0f;
    int nextWaypointPassRadius = 40;
    float resetTime = 0.0f;
    engine::Ref<engine::NavMeshAgent> NavAgent;
    engine::Ref<engine::GameObject> detector;
    float detectorRadius = 100.0f;
    float ArrestDistance = 5.0f;
    bool Arrest = false;
    float arrestCounter = 0.0f;
    float ArrestCounterMax = 3.0f;
    engine::Ref<engine::GameObject> PoliceOfficerPrefab;
    engine::Ref<engine::GameObject> InteriorCharacter;
    float StopDistanceFromTarget = 5.0f;
    float ProjectedStopDistanceFactor = 0.75f;
    float ProjectedStopDistance = 0.0f;
    float Distance = 0.0f;  // metres to the chase target, updated each physics step
    bool IsOfficersOut = false;
    engine::Ref<engine::Transform> GetOutPosition;
    PoliceSystem::CopCarModel CarModel = PoliceSystem::CopCarModel::ChavroletCaprice;
    bool CanDrive = true;
    std::vector<engine::Ref<PoliceOfficerAI>> PoliceOfficers;
    float timeRepawnCar = 0.0f;
    engine::Ref<engine::MeshCollider> meshCollider;
    bool IsBusting = false;

    // The one chase target: the player's car or character. Setting it also takes the car
    // script of the target while the local player sits in a car (targetCar), else none.
    static engine::Transform* TargetChase() { return targetChase.get(); }
    static void set_TargetChase(engine::Transform* target);
    static inline engine::Ref<engine::VDM_CarController> targetCar;
    // Raised when an arrest countdown runs out (again after each further countdown).
    static inline ZQ::VoidCallback OnBusted;
    static inline int CarsBustingCount = 0;
    // The chase of the last scene ends: no listeners, no target, no arresting cars. Called when a
    // gameplay scene starts.
    static void ResetChase();

    // An officer back at its car while the player drives: in again, chasing the player's car.
    void GetOfficerIn(engine::Transform* policeOfficer);
    // Back into the pool: out of the spawner's active cars, hidden, at the world origin.
    void ResetCar();
    engine::Task<> ReSpawnNearTarget();
    void Stop();
    void ResetAllInputs();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    void Navigation();
    void FixedRaycasts();
    void FeedVDM();
    void ArrestTest();
    // True when the car stopped to let its officer out this step.
    bool OfficerStop();
    void StartBusting();
    void StopBusting();
    void PlaceOfficers();
    engine::Vector3 FrontAxle() const;
    engine::Coroutine GetOfficersOut();

    static inline engine::Ref<engine::Transform> targetChase;
};

}  // namespace Tolvek::PoliceSystem
