/*
 * Runs a police car from two callbacks. FixedUpdate measures the distance to the target, then
 * respawns the car, holds it, or goes on through the arrest test, the officer stop and the driving
 * steps, where Navigation works out the inputs and FeedVDM passes them on. Update keeps the brake
 * on while the car may not drive, and otherwise runs the arrest countdown. CanDrive switches
 * between the two states: OfficerStop clears it, GetOfficerIn and ResetCar set it. The target, its
 * car script and the count of arresting cars are static, so one car's arrest affects what the
 * others do with the meter.
 */
#include "city/VDM_AICarController.h"

#include <cmath>

#include "city/CrimeManager.h"
#include "city/PoliceCarSpawner.h"
#include "city/PoliceOfficerAI.h"
#include "city/VDM_AIBrakeZone.h"
#include "core/contracts/GameLoaderState.h"
#include "core/contracts/ILocalCharacter.h"
#include "core/contracts/LocalPlayerCarState.h"
#include "platform/core/Debug.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/SphereCollider.h"

namespace Tolvek::PoliceSystem {

namespace {
constexpr float kSteerGain = 1.5f;
constexpr float kCurveBrakeFromSpeed = 40.0f;
constexpr float kRespawnBeyond = 100.0f;
constexpr float kRespawnAfter = 5.0f;
constexpr float kArrestBelowSpeed = 10.0f;
constexpr float kStoppingFromSpeed = 5.0f;
constexpr float kRaysWithin = 50.0f;
constexpr float kOfficerOutBelowSpeed = 0.37f;
// The layer that scene queries pass through unless they ask for it.
constexpr int kIgnoreRaycastLayer = 2;

// The initialiser does the work by registering the callback; the value itself is not read.
[[maybe_unused]] const bool kReset = engine::StaticState::OnReset([] { VDM_AICarController::ResetChase(); });

// Null without a manager or a meter, so callers test the result before using it.
PoliceMeter* Meter() {
    CrimeManager* manager = CrimeManager::Instance();
    return manager ? manager->PoliceMeterScript.get() : nullptr;
}

bool PlayerInCar() {
    const ILocalCharacter* local = ILocalCharacter::Local();
    return local && local->SeatedInCar();
}
}  // namespace

void VDM_AICarController::set_TargetChase(engine::Transform* target) {
    targetChase = target;
    // Without a local character nobody can be seated, so only the target changes and targetCar
    // stays as it was.
    if (!ILocalCharacter::Local()) return;
    targetCar = target && PlayerInCar() ? target->gameObject()->GetComponent<engine::VDM_CarController>() : nullptr;
}

void VDM_AICarController::ResetChase() {
    OnBusted = nullptr;
    targetChase = nullptr;
    targetCar = nullptr;
    CarsBustingCount = 0;
}

void VDM_AICarController::Start() {
    // A car that arrests in its very first step counts down from the full time too.
    arrestCounter = ArrestCounterMax;
    carController = GetComponent<engine::VDM_CarController>();
    if (carController) {
        carController->aiControlled = true;
        if (!carController->engineRunning) carController->KillOrStartEngine();
    }
    rigid = GetComponent<engine::Rigidbody>();
    if (!waypointsContainer) waypointsContainer = engine::Object::FindObjectOfType<engine::VDM_AIWaypointsContainer>();
    if (!NavAgent) {
        engine::GameObject* navigator = engine::GameObject::Create("Navigator");
        navigator->transform()->SetParent(transform(), false);
        NavAgent = navigator->AddComponent<engine::NavMeshAgent>();
        NavAgent->set_radius(2.5f);
        NavAgent->set_speed(5.0f);
        NavAgent->set_angularSpeed(100000.0f);
        NavAgent->set_acceleration(1000.0f);
        NavAgent->set_height(1.0f);
        NavAgent->set_avoidancePriority(99);
        NavAgent->set_areaMask(8);
    }
    // The detector only feels brake zones: on the layer that rays pass through, so that it hides
    // nothing from the officers' sight and shots or from anyone else's rays.
    detector = engine::GameObject::Create("Detector");
    detector->set_layer(kIgnoreRaycastLayer);
    detector->transform()->SetParent(transform(), false);
    auto* sphere = detector->AddComponent<engine::SphereCollider>();
    sphere->set_isTrigger(true);
    sphere->set_radius(detectorRadius);
    if (PoliceOfficerPrefab) {
        engine::GameObject* officer = engine::Object::Instantiate(PoliceOfficerPrefab.get());
        officer->transform()->set_localScale(engine::Vector3::one());
        // The officer is created once and reused: hidden here, shown by GetOfficersOut and hidden
        // again by GetOfficerIn.
        officer->SetActive(false);
        if (auto* ai = officer->GetComponent<PoliceOfficerAI>()) {
            ai->MyPoliceCar = this;
            PoliceOfficers.emplace_back(ai);
        }
        if (GetOutPosition) officer->transform()->SetPositionAndRotation(GetOutPosition->position(), GetOutPosition->rotation());
    }
    meshCollider = gameObject()->GetComponentInChildren<engine::MeshCollider>(true);
}

void VDM_AICarController::OnEnable() {
    // GetOfficersOut hides this figure, so a car that left the chase with its officer out needs it
    // shown again.
    if (InteriorCharacter) InteriorCharacter->SetActive(true);
    timeRepawnCar = 0.0f;
    if (auto* damage = gameObject()->GetComponentInChildren<IPoliceCarDamage>(true)) damage->ResetDamageState();
}

void VDM_AICarController::OnDisable() {
    if (!IsBusting) return;
    // A car disabled in the middle of an arrest gives back its share of the count. Otherwise the
    // count would stay above 0 and StartBusting would not start the meter for later arrests.
    --CarsBustingCount;
    IsBusting = false;
}

// A world point ahead of the car's origin, used both as the start of the obstacle rays and as the
// place of the navigation agent.
engine::Vector3 VDM_AICarController::FrontAxle() const {
    return transform()->position() + transform()->forward() * AIDriving::FrontAxleZ(carController.get());
}

void VDM_AICarController::FixedUpdate() {
    engine::Transform* target = TargetChase();
    if (!carController || !carController->canControl || !target) return;
    Distance = engine::Vector3::Distance(transform()->position(), target->position());
    // Both conditions must hold. The clock also runs while the car is close, so one that has
    // chased for 20 s and then drops 100 m behind jumps at once, while one that has just jumped
    // gets 5 s to catch up.
    if (Distance >= kRespawnBeyond && timeRepawnCar > kRespawnAfter) {
        ReSpawnNearTarget();
        timeRepawnCar = 0.0f;
        return;
    }
    timeRepawnCar += engine::Time::deltaTime;
    if (!CanDrive) {
        // Stop changes only this controller's own inputs; while CanDrive is false it is Update
        // that puts the brake on the car script.
        Stop();
        return;
    }
    ArrestTest();
    // Has to end the step here, or FeedVDM would pass driving inputs on over the full brake just
    // set.
    if (OfficerStop()) return;
    Navigation();
    if (Distance < kRaysWithin) {
        // The mesh collider is switched with the rays, so a car farther than 50 m from its target
        // drives without either.
        if (meshCollider) meshCollider->set_enabled(true);
        FixedRaycasts();
    } else if (meshCollider) {
        meshCollider->set_enabled(false);
    }
    FeedVDM();
    AIDriving::Unstick(*carController, transform(), resetTime);
    PlaceOfficers();
}

void VDM_AICarController::ArrestTest() {
    // With the default 5 m, a target car 4 m away at speed 8 is arrested. At speed 12, or 6 m
    // away, the test fails and the countdown is refilled, so an arrest needs the whole time
    // without a break.
    const bool arresting = !ZQ::GameLoaderState::StartWithCinematics && targetCar &&
                           Distance < ArrestDistance && targetCar->speed < kArrestBelowSpeed;
    if (arresting) {
        Arrest = true;
        carController->handbrakeInput = 1.0f;
        // Kinematic, the car cannot roll or be pushed away while the countdown runs.
        if (rigid) rigid->set_isKinematic(true);
        // This branch runs in every physics step of an arrest; IsBusting makes the car count only
        // once.
        if (!IsBusting) StartBusting();
        return;
    }
    carController->handbrakeInput = 0.0f;
    if (rigid) rigid->set_isKinematic(false);
    Arrest = false;
    arrestCounter = ArrestCounterMax;
    if (IsBusting) StopBusting();
}

void VDM_AICarController::StartBusting() {
    // Several cars can arrest together: the first one starts the meter for all, and in StopBusting
    // only the last one to let go stops it.
    if (CarsBustingCount == 0)
        if (PoliceMeter* meter = Meter()) meter->StartBustedMeter(ArrestCounterMax);
    IsBusting = true;
    ++CarsBustingCount;
}

void VDM_AICarController::StopBusting() {
    IsBusting = false;
    --CarsBustingCount;
    if (CarsBustingCount == 0)
        if (PoliceMeter* meter = Meter()) meter->StopBusted();
}

bool VDM_AICarController::OfficerStop() {
    // Applies only to a player on foot; a seated player is left to ArrestTest.
    if (PlayerInCar() || !ILocalCharacter::Local()) return false;
    const float speed = carController->speed;
    // The faster the car, the earlier it brakes: with the defaults, speed 20 gives 5 + 20 * 0.75 =
    // 20 m. At speed 5 or less the second part drops out and 5 m remain.
    ProjectedStopDistance =
        StopDistanceFromTarget + speed * (speed > kStoppingFromSpeed ? ProjectedStopDistanceFactor : 0.0f);
    if (Distance < ProjectedStopDistance) {
        carController->gasInput = 0.0f;
        carController->brakeInput = 1.0f;
        CanDrive = false;
        // Ends a coroutine from an earlier stop, so that two of them never wait to put the same
        // officer out.
        StopAllCoroutines();
        StartCoroutine(GetOfficersOut());
        return true;
    }
    carController->handbrakeInput = 0.0f;
    if (rigid) rigid->set_isKinematic(false);
    return false;
}

void VDM_AICarController::Navigation() {
    float navSteer = 0.0f;
    if (NavAgent) {
        // In the car's own axes x is the sideways part of the wanted velocity and z the forward
        // part.
        const engine::Vector3 desired = transform()->InverseTransformDirection(NavAgent->desiredVelocity());
        navSteer = engine::Mathf::Clamp(kSteerGain * desired.x, -1.0f, 1.0f);
        // A way on that leads behind the car turns it round at full lock instead of leaving it
        // to drive on away from the target (nearly no sideways part to steer by).
        if (desired.z < 0.0f) navSteer = desired.x < 0.0f ? -1.0f : 1.0f;
    }
    const bool onMesh = NavAgent && NavAgent->isActiveAndEnabled() && NavAgent->isOnNavMesh();
    if (_AIType == AIType::ChaseTarget) {
        engine::Transform* target = TargetChase();
        if (!target) {
            Stop();
            return;
        }
        // On the mesh the steering read above stands, and the new destination shows in the desired
        // velocity of later steps. Off the mesh the agent cannot lead, so the car steers straight
        // at the target.
        if (onMesh)
            NavAgent->SetDestination(target->position());
        else
            navSteer = AIDriving::SteerTowards(transform(), target->position(), kSteerGain);
    } else {
        if (!waypointsContainer || waypointsContainer->waypoints.empty()) {
            engine::Debug::LogError(!waypointsContainer ? "Waypoints Container Couldn't Found!"
                                                        : "Waypoints Container Doesn't Have Any Waypoints!",
                                    this);
            Stop();
            return;
        }
        const int count = waypointsContainer->Count();
        // The index is public and the list may be shorter than expected, so a value outside it
        // starts again at 0.
        if (currentWaypoint >= count || currentWaypoint < 0) currentWaypoint = 0;
        if (const engine::Transform* point =
                waypointsContainer->waypoints[static_cast<std::size_t>(currentWaypoint)].get()) {
            // Taken at the car's own height, so that a waypoint placed well above or below the
            // road can still come within the pass radius.
            const engine::Vector3 at{point->position().x, transform()->position().y, point->position().z};
            if (onMesh)
                NavAgent->SetDestination(at);
            else
                navSteer = AIDriving::SteerTowards(transform(), at, kSteerGain);
            // The list is a loop: with 5 waypoints, index 4 is followed by 5 % 5 = 0.
            if (transform()->InverseTransformPoint(at).magnitude() < static_cast<float>(nextWaypointPassRadius))
                currentWaypoint = (currentWaypoint + 1) % count;
        } else {
            // An empty entry is skipped, or the car would wait for it for ever.
            currentWaypoint = (currentWaypoint + 1) % count;
        }
    }
    // The ray values come from an earlier step, since FixedRaycasts runs after this method.
    const AIDriving::Pedals pedals = AIDriving::Drive(*carController, {inBrakeZone, maximumSpeedInBrakeZone}, navSteer,
                                                      rayInput, ignoreWaypointNow, kCurveBrakeFromSpeed);
    gasInput = pedals.gas;
    steerInput = pedals.steer;
    brakeInput = pedals.brake;
}

void VDM_AICarController::FixedRaycasts() {
    const bool any = AIDriving::CastRays(transform(), FrontAxle(),
                                         {wideRayLength, tightRayLength, sideRayLength, obstacleLayers}, rayInput);
    // The absolute value treats both sides alike: a correction of -0.6 or 0.6 overrides the
    // waypoint, 0.4 does not.
    ignoreWaypointNow = any && std::fabs(rayInput) > 0.5f;
}

void VDM_AICarController::FeedVDM() {
    AIDriving::Feed(*carController, gasInput, steerInput, brakeInput, limitSpeed, maximumSpeed, smoothedSteer);
}

void VDM_AICarController::PlaceOfficers() {
    for (const auto& officer : PoliceOfficers) {
        if (!officer) continue;
        // Runs only in steps where the car drives, when its officer belongs inside; he is kept at
        // the door, ready for the next stop.
        officer->gameObject()->SetActive(false);
        officer->MyPoliceCar = this;
        if (GetOutPosition)
            officer->transform()->SetPositionAndRotation(GetOutPosition->position(), GetOutPosition->rotation());
    }
}

void VDM_AICarController::Update() {
    if (!carController || !carController->canControl) return;
    if (!CanDrive) {
        if (NavAgent) {
            NavAgent->set_enabled(false);
            NavAgent->set_velocity(engine::Vector3::zero());
        }
        carController->gasInput = 0.0f;
        carController->brakeInput = 1.0f;
        return;
    }
    // The agent would move ahead along its path by itself. Putting it back on the front axle each
    // frame keeps its desired velocity a direction from where the car is.
    if (NavAgent) NavAgent->transform()->set_position(FrontAxle());
    // Arrest is decided in FixedUpdate and only counted down here. With the default 3 s, OnBusted
    // is raised by the frame that brings the counter to 0 or below.
    if (!Arrest || arrestCounter <= 0.0f) return;
    arrestCounter -= engine::Time::deltaTime;
    if (arrestCounter > 0.0f) return;
    engine::Debug::Log("B U S T E D");
    OnBusted();
    if (PoliceMeter* meter = Meter()) meter->StopBusted();
    Arrest = false;
    arrestCounter = ArrestCounterMax;
}

engine::Coroutine VDM_AICarController::GetOfficersOut() {
    // An officer who is already out must not be moved back to the door.
    if (IsOfficersOut) co_return;
    IsOfficersOut = true;
    if (meshCollider) meshCollider->set_enabled(true);
    // The car has to be almost still first. The condition tests rigid again because the body may
    // be destroyed during the wait, which then ends instead of reading it.
    if (rigid) co_await engine::WaitUntil{[this] { return !rigid || rigid->velocity().magnitude() < kOfficerOutBelowSpeed; }};
    for (const auto& officer : PoliceOfficers) {
        if (!officer) continue;
        officer->transform()->SetParent(nullptr);
        // Out of the door of the car as it stands now, not where the door was when the car began
        // to brake: a car stopping from speed slides on for metres.
        if (GetOutPosition)
            officer->transform()->SetPositionAndRotation(GetOutPosition->position(), GetOutPosition->rotation());
        officer->gameObject()->SetActive(true);
        officer->SetTarget(TargetChase());
        if (officer->NavigationAgent) officer->NavigationAgent->set_enabled(true);
    }
    if (InteriorCharacter) InteriorCharacter->SetActive(false);
    co_await engine::NextFrame{};
}

void VDM_AICarController::GetOfficerIn(engine::Transform* policeOfficer) {
    if (policeOfficer) policeOfficer->gameObject()->SetActive(false);
    if (InteriorCharacter) InteriorCharacter->SetActive(true);
    IsOfficersOut = false;
    // Ends a GetOfficersOut that is still waiting for the car to stop, which would otherwise put
    // the officer out after he got in.
    StopAllCoroutines();
    // The player's car, when it still exists; else the chase keeps the target it has.
    if (engine::Transform* car = LocalPlayerCarState::Car.get()) targetChase = car;
    // From the next physics step FixedUpdate gets past its hold and drives again.
    CanDrive = true;
}

void VDM_AICarController::ResetCar() {
    timeRepawnCar = 0.0f;
    arrestCounter = ArrestCounterMax;
    if (NavAgent) NavAgent->set_enabled(false);
    IsOfficersOut = false;
    CanDrive = true;
    if (PoliceCarSpawner* spawner = PoliceCarSpawner::Instance()) spawner->RemoveActive(this);
    // Deactivating an active car runs OnDisable, which takes it out of the count of arresting
    // cars.
    gameObject()->SetActive(false);
    transform()->set_position(engine::Vector3::zero());
    if (meshCollider) meshCollider->set_enabled(true);
}

engine::Task<> VDM_AICarController::ReSpawnNearTarget() {
    if (carController) carController->handbrakeInput = 1.0f;
    // The car is held still with its agent off while it is moved; the last lines of this method
    // release it.
    if (rigid) rigid->set_isKinematic(true);
    if (NavAgent) NavAgent->set_enabled(false);
    engine::Transform* target = TargetChase();
    if (PoliceCarSpawner* spawner = PoliceCarSpawner::Instance())
        spawner->TranslateToNearestSpawnPoint(transform(), target, false);
    if (meshCollider) meshCollider->set_enabled(true);
    // Face the target along the world x axis; a target straight ahead or behind on that axis
    // gives no direction, and the spawn point's own rotation stays.
    if (target) {
        // Target at x 50 and car at x 20 give (30, 0, 0), so the car faces +x; with the target at
        // x 10 it faces -x. The test below compares a square, so a difference of up to 1 mm counts
        // as none.
        const engine::Vector3 look{target->position().x - transform()->position().x, 0.0f, 0.0f};
        if (look.sqrMagnitude() > 1e-6f) transform()->set_rotation(engine::Quaternion::LookRotation(look));
    }
    // The car stays held for three frame ends after the jump. The components are tested again
    // afterwards because they may be gone by then.
    for (int i = 0; i < 3; ++i) co_await engine::WaitForEndOfFrame{};
    if (carController) carController->handbrakeInput = 0.0f;
    if (rigid) rigid->set_isKinematic(false);
    if (NavAgent) NavAgent->set_enabled(true);
}

// Fills only the controller's fields, which reach the car script through FeedVDM; ResetAllInputs
// writes to the script directly.
void VDM_AICarController::Stop() {
    steerInput = 0.0f;
    gasInput = 0.0f;
    brakeInput = 1.0f;
}

void VDM_AICarController::ResetAllInputs() {
    if (!carController) return;
    carController->gasInput = 0.0f;
    carController->brakeInput = 1.0f;
}

void VDM_AICarController::OnTriggerEnter(engine::Collider* other) {
    // Other colliders are ignored. Navigation hands the flag and the limit to AIDriving::Drive, so
    // they take effect the next time it runs.
    if (const auto* zone = other->GetComponent<VDM_AIBrakeZone>()) {
        inBrakeZone = true;
        maximumSpeedInBrakeZone = zone->targetSpeed;
    }
}

void VDM_AICarController::OnTriggerExit(engine::Collider* other) {
    if (other->GetComponent<VDM_AIBrakeZone>()) {
        maximumSpeedInBrakeZone = 0.0f;
        inBrakeZone = false;
    }
}

}  // namespace Tolvek::PoliceSystem
