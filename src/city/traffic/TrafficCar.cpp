/*
 * Drives a street car along the nodes of a lane container on a repeating schedule. Start stores
 * the start pose and calls Init, which reads the lane and schedules MoveCar; each step steers,
 * picks the next node, updates the brake and passes the result to the wheels. The brake field is
 * shared by the ray, the speed limit, collisions and the stop calls, and each ray result replaces
 * what the others left in it. While isStop is set, the whole step is skipped.
 */
#include "city/traffic/TrafficCar.h"

#include <cmath>

#include "city/CityPlayer.h"
#include "platform/core/Debug.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/packages/character/ThirdPersonCamera.h"
#include "platform/packages/traffic/WaypointContainer.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

using namespace engine;

namespace {
constexpr float kStepSeconds = 0.02f;
constexpr float kNextNodeWithin = 5.0f;
// One cast in 6 steps of 0.02 s, so a ray result stands for about 0.12 s.
constexpr int kRayEverySteps = 6;
constexpr float kRayLength = 6.0f;
// Divided by the hit distance, this gives 1000 at the ray's full 6 m and 6000 at 1 m; a contact
// therefore brakes like a hit at 1 m.
constexpr float kContactBrake = 6000.0f;
constexpr float kStuckBelowKmh = 5.0f;
constexpr float kStuckSeconds = 40.0f;
constexpr float kStuckPlayerDistance = 20.0f;
constexpr float kPlayerTouchBelow = 0.7f;
constexpr float kReleaseDistance = 40.0f;
constexpr float kReleaseAfter = 1.0f;

// RestCallback is static and outlives the cars, so it is emptied when static state is reset; the
// variable exists only to make this registration at load.
[[maybe_unused]] const bool kReset = StaticState::OnReset([] { TrafficCar::RestCallback = nullptr; });
}  // namespace

// Bound from Awake to OnDestroy rather than to enabling, so a switched-off car still gets the
// reset; the entry refers to this object and has to go with it.
void TrafficCar::Awake() { RestCallback += Bind(this, &TrafficCar::RestStart); }

void TrafficCar::OnDestroy() { RestCallback -= Bind(this, &TrafficCar::RestStart); }

void TrafficCar::Start() {
    initCarPosition = transform()->position();
    initCarRotation = transform()->rotation();
    if (path) Init(path.get());
    carMeshRenderer = GetComponentInChildren<MeshRenderer>();
}

void TrafficCar::Init(GameObject* pth) {
    path = pth;
    myRigidbody = GetComponent<Rigidbody>();
    if (myRigidbody) myRigidbody->set_centerOfMass(shiftCentre);
    atualWay = path;
    atualWayScript = path ? path->GetComponent<WaypointContainer>() : nullptr;
    routeEnded = false;
    DefineNewPath();
    // Prepares the value that the first step tests in VerificaPoints; 0 for a missing first node
    // makes that step move on from it.
    distance = nodes.empty() || !nodes[0] ? 0.0f : Vector3::Distance(nodes[0]->position(), transform()->position());
    if (engineIdleSound) {
        engineIdleSound->set_clip(engineIdleSoundClip.get());
        engineIdleSound->loop = true;
        engineIdleSound->set_spatialBlend(1.0f);
        engineIdleSound->minDistance = 2.0f;
        engineIdleSound->maxDistance = 15.0f;
        engineIdleSound->Play();
    }
    InvokeRepeating(&TrafficCar::MoveCar, kStepSeconds, kStepSeconds);
}

void TrafficCar::DefineNewPath() {
    nodes.clear();
    if (atualWayScript)
        for (Transform* node : atualWayScript->Nodes()) nodes.emplace_back(node);
    countWays = static_cast<int>(nodes.size());
    currentNode = 0;
}

void TrafficCar::OnDisable() { CancelInvoke(&TrafficCar::MoveCar); }

void TrafficCar::MoveCar() {
    if (isStop) return;
    Transform* node = currentNode < countWays ? nodes[static_cast<size_t>(currentNode)].get() : nullptr;
    Vector3 nodePosition;
    if (node && !routeEnded) {
        nodePosition = node->position();
        // x over the length is the sine of the angle to the node: a node 3 m to the side and 4 m
        // ahead gives 3 / 5 * 40 = 24 degrees.
        relativeVector = transform()->InverseTransformPoint(nodePosition);
        const float length = relativeVector.magnitude();
        // Standing on the node gives no direction: keep the wheels straight.
        steer = length > 0.0f ? relativeVector.x / length * carSetting.maxSteerAngle : 0.0f;
    } else {
        steer = 0.0f;
        node = nullptr;
    }
    speed = myRigidbody ? myRigidbody->velocity().magnitude() * 3.6f : 0.0f;
    if (mRayC) mRayC->set_localRotation(Quaternion::AngleAxis(steer, Vector3::up()));
    VerificaPoints(node, nodePosition);
    if (++iRC >= kRayEverySteps) {
        // This also clears a contact brake when the way ahead is free; OnCollisionStay sets it
        // again while the contact lasts.
        brake = FixedRaycasts();
        iRC = 0;
    }
    // A single step at 5 km/h or more resets the timer. Near the player it runs on, so a car still
    // stuck is removed at the first step that finds the player more than 20 m away.
    if (speed < kStuckBelowKmh) {
        timeStoped += Time::deltaTime;
        if (timeStoped > kStuckSeconds && CityPlayer::DistanceFrom(*transform()) > kStuckPlayerDistance) {
            GameObject::Destroy(gameObject());
            return;
        }
    } else {
        timeStoped = 0.0f;
    }
    WheelPass();
}

void TrafficCar::VerificaPoints(const Transform* known, Vector3 knownPosition) {
    if (routeEnded || countWays == 0) return;
    // The distance was measured at the end of the step before and is renewed below, so one call
    // takes at most one node.
    if (distance < kNextNodeWithin) {
        if (++currentNode >= countWays) {
            const auto& followers = atualWayScript ? atualWayScript->followers : std::vector<Ref<WaypointContainer>>{};
            std::vector<WaypointContainer*> next;
            for (const auto& f : followers)
                if (f) next.push_back(f.get());
            if (next.empty()) {
                // The lane goes nowhere: the car stops driving on at its last node.
                Debug::LogWarning("[TrafficCar] " + gameObject()->name() + ": " +
                                      (atualWay ? atualWay->name() : std::string("?")) +
                                      " has no following lane, the route ends here",
                                  this);
                routeEnded = true;
                currentNode = countWays - 1;
                return;
            }
            atualWayScript = next[static_cast<size_t>(Random::Range(0, static_cast<int>(next.size())))];
            atualWay = atualWayScript->gameObject();
            DefineNewPath();
            if (countWays == 0) return;
        }
    }
    // If the node just taken is gone, distance keeps its value below 5 and the next step moves
    // past it.
    if (Transform* node = nodes[static_cast<size_t>(currentNode)].get())
        distance = Vector3::Distance(node == known ? knownPosition : node->position(), transform()->position());
}

float TrafficCar::FixedRaycasts() {
    if (!mRayC) return 0.0f;
    mRayC->set_localRotation(Quaternion::AngleAxis(steer, Vector3::up()));
    RaycastHit hit;
    if (!Physics::Raycast(mRayC->position(), mRayC->forward(), hit, kRayLength, raycastLayer.value)) return 0.0f;
    // A hit at the ray's very origin is as close as it gets: the strongest brake, not a division by zero.
    return hit.distance > 0.0f ? kContactBrake / hit.distance : kContactBrake / 0.01f;
}

void TrafficCar::WheelPass() {
    for (size_t i = 0; i < 4; ++i) {
        // At 35 with a limit of 30 the factor is 0.5 and the brake 550; max keeps a stronger ray
        // or contact brake.
        if (speed > carSetting.limitSpeed)
            brake = std::max(brake, Mathf::Lerp(100.0f, 1000.0f, (speed - carSetting.limitSpeed) / 10.0f));
        WheelCollider* collider = wCollider[i].get();
        if (collider) {
            if (brake != 0.0f) {
                collider->motorTorque = 0.0f;
                collider->brakeTorque = carSetting.brakePower * brake;
            } else {
                collider->brakeTorque = 0.0f;
            }
        }
        if (i < 2) {
            // With a carPower of 120 the torque is 3600 at rest and falls evenly to 0 at the
            // limit: 1800 at half of it.
            motorTorque = Mathf::Lerp(carSetting.carPower * 30.0f, 0.0f, speed / carSetting.limitSpeed);
            if (engineIdleSound && engineIdleSound->clip() && speed >= 10.0f)
                engineIdleSound->pitch = Mathf::Clamp(speed * 0.1f, 0.0f, 2.0f);
            if (collider) {
                collider->motorTorque = motorTorque;
                collider->steerAngle = steer;
            }
        }
        if (collider && wheel[i]) {
            Vector3 position;
            Quaternion rotation;
            collider->GetWorldPose(position, rotation);
            wheel[i]->SetPositionAndRotation(position, rotation);
        }
    }
    if (wheelsTransforms.backRight2 && wheelsTransforms.backRight) {
        wheelsTransforms.backRight2->set_rotation(wheelsTransforms.backRight->rotation());
        if (wheelsTransforms.backLeft2 && wheelsTransforms.backLeft)
            wheelsTransforms.backLeft2->set_rotation(wheelsTransforms.backLeft->rotation());
    }
    if (carSetting.carSteer) carSetting.carSteer->set_localEulerAngles({0.0f, 0.0f, -steer});
}

void TrafficCar::RestWheel() { WheelPass(); }

void TrafficCar::SetStopCarState(bool val) {
    isStop = val;
    // Looks the body up when Init has not set myRigidbody yet. While isStop is true MoveCar no
    // longer reaches the wheels, so the brake set below acts on them only through RestWheel.
    if (Rigidbody* body = myRigidbody ? myRigidbody.get() : GetComponent<Rigidbody>()) body->set_isKinematic(true);
    brake = kContactBrake;
}

void TrafficCar::RestStopCarState() {
    if (Rigidbody* body = myRigidbody ? myRigidbody.get() : GetComponent<Rigidbody>()) body->set_isKinematic(false);
    brake = 0.0f;
    isStop = false;
}

bool TrafficCar::ReadyForRemoving(Transform* sourceObj, Transform* targetObj, float dist) const {
    if (!sourceObj || !targetObj) return false;
    if (Vector3::Distance(sourceObj->position(), targetObj->position()) < dist) return false;
    // A car without a renderer counts as out of sight.
    return !carMeshRenderer || !carMeshRenderer->isVisible();
}

void TrafficCar::Update() {
    if (!BackToAction) return;
    auto* camera = character::ThirdPersonCamera::instance();
    Transform* followed = camera ? camera->mainTarget.get() : nullptr;
    if (!followed) followed = CityPlayer::Current();
    // Clearing the flag makes the release happen once: it is scheduled a second ahead, and later
    // frames must not schedule it again.
    if (ReadyForRemoving(followed, transform(), kReleaseDistance)) {
        Invoke(&TrafficCar::RestStopCarState, kReleaseAfter);
        BackToAction = false;
    }
}

void TrafficCar::ContactBrake(const Collision& collision) {
    GameObject* other = collision.collider ? collision.collider->gameObject() : nullptr;
    if (!other) return;
    if ((other->CompareTag("Player") && other->transform()->position().y < kPlayerTouchBelow) ||
        other->CompareTag("Car"))
        brake = kContactBrake;
}

void TrafficCar::OnCollisionEnter(const Collision& collision) { ContactBrake(collision); }
void TrafficCar::OnCollisionStay(const Collision& collision) { ContactBrake(collision); }

void TrafficCar::RestStart() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    transform()->SetPositionAndRotation(initCarPosition, initCarRotation);
    // Init schedules MoveCar again, so the old schedule has to go first, or the car would be
    // stepped twice every 0.02 s.
    CancelInvoke(&TrafficCar::MoveCar);
    if (path) Init(path.get());
    carMeshRenderer = GetComponentInChildren<MeshRenderer>();
}
