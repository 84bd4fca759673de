#pragma once
// TrafficCar: a street car that drives for ever along chains of waypoint containers. Every
// 0.02 s it steers for its current node, takes the next node within 5 m (and a random follower
// after a container's last node), brakes for what its forward ray finds and above its speed
// limit, and removes itself when stuck for 40 s away from the player. RestCallback sends every
// car back to its start pose and route. A stolen car is hidden while its drivable copy is
// driven and put back stopped; it is released once the player is 40 m away and it is off screen.
//
// Sound numbers stay sound: steering toward a node the car stands on keeps the wheels straight,
// and a container without followers ends the car's route there (logged once) instead of failing.
#include <array>

#include "core/common/Callbacks.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/packages/traffic/WaypointContainer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

class TrafficCar : public engine::MonoBehaviour {
public:
    struct CarSetting {
        engine::Ref<engine::Transform> carSteer;
        float springs = 25000.0f;
        float dampers = 1500.0f;
        float carPower = 120.0f;
        float brakePower = 8.0f;
        float limitSpeed = 30.0f;
        float maxSteerAngle = 40.0f;
    };
    struct CarWheelsTransform {
        engine::Ref<engine::Transform> frontRight, frontLeft, backRight, backLeft, backRight2, backLeft2;
    };

    // The drivable car made in this car's place when it is stolen.
    engine::Ref<engine::GameObject> VDM_Car;
    engine::Ref<engine::Material> MainBodyMat;
    float timeStoped = 0.0f;
    engine::Ref<engine::GameObject> path;
    engine::Ref<engine::GameObject> atualWay;
    engine::Ref<engine::Transform> mRayC;
    std::array<engine::Ref<engine::Transform>, 4> wheel;
    std::array<engine::Ref<engine::WheelCollider>, 4> wCollider;
    bool canEnterCar = true;
    static inline ZQ::VoidCallback RestCallback;
    int countWays = 0;
    std::vector<engine::Ref<engine::Transform>> nodes;
    int currentNode = 0;
    float distance = 0.0f;
    float steer = 0.0f;
    float speed = 0.0f;
    float brake = 0.0f;
    float motorTorque = 0.0f;
    engine::Ref<engine::Rigidbody> myRigidbody;
    engine::Ref<engine::WaypointContainer> atualWayScript;
    engine::Vector3 relativeVector;
    CarWheelsTransform wheelsTransforms;
    bool BackToAction = false;
    engine::Ref<engine::AudioSource> engineIdleSound;
    engine::Ref<engine::AudioClip> engineIdleSoundClip;
    engine::Ref<engine::Renderer> carMeshRenderer;
    engine::Vector3 initCarPosition;
    engine::Quaternion initCarRotation;
    CarSetting carSetting;
    engine::Vector3 shiftCentre{0.0f, -0.05f, 0.0f};
    float iRC = 0.0f;
    bool isStop = false;
    engine::LayerMask raycastLayer = engine::LayerMask(~0);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    void Init(engine::GameObject* pth);
    void RestStart();
    void SetStopCarState(bool val);
    void RestWheel();
    void RestStopCarState();
    bool ReadyForRemoving(engine::Transform* sourceObj, engine::Transform* targetObj, float distance) const;
    // One driving step (run every 0.02 s while the car drives).
    void MoveCar();
    // The brake level from the forward ray: 6000 / distance of the hit, 0 without one.
    float FixedRaycasts();
    // Whether the car has driven to the end of a container without followers.
    bool RouteEnded() const { return routeEnded; }

private:
    void DefineNewPath();
    // Takes the next node when the current one is near. known, when set, is a node whose
    // position this step has already read (knownPosition).
    void VerificaPoints(const engine::Transform* known, engine::Vector3 knownPosition);
    void WheelPass();
    void ContactBrake(const engine::Collision& collision);

    bool routeEnded = false;
};
