#pragma once
// VDM_CarController: the car script of the vehicle package. It sits on a car's root object
// beside its Rigidbody and turns the driver's inputs into wheel torques each physics step:
// an engine with a torque curve, a clutch, a gearbox (automatic or manual) with a shift delay,
// reverse by braking at standstill, brakes and a handbrake that lets the rear slide, steering
// that narrows with speed, anti-roll bars, air and rolling resistance, and a nitro store.
//
// Inputs are plain fields, written by whoever drives the car (the player's controls, an AI,
// a network stream) and read at the next physics step; values outside their range are held
// to it and non-finite ones count as 0:
//   gasInput 0..1 (more is full throttle), brakeInput 0..1, steerInput -1..1 (right positive),
//   handbrakeInput 0..1, boostInput >= 1 (1 none; above 1 spends nitro and multiplies the
//   engine torque, up to maximumBoost).
// clutchInput and idleInput are the script's own: it works the clutch (pressed through each
// shift, slipping while pulling away) and the idle throttle itself each step, and publishes
// them so that copies and dashboards can read them.
//
// Direction: 1 forward, -1 reverse. A car standing still enters reverse when the brake is
// pressed anew at standstill with no gas (a brake held from a stop keeps holding the car); in
// reverse the brake input drives it backwards and the gas brakes, and gas pressed anew at
// standstill selects forward again. An AI-controlled car leaves the direction to its driver.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace engine {

class VDM_CarController : public MonoBehaviour {
public:
    enum class DriveType { FrontWheels = 0, RearWheels = 1, AllWheels = 2 };

    // Wheels (on child objects of the car).
    Ref<WheelCollider> FrontLeftWheelCollider;
    Ref<WheelCollider> FrontRightWheelCollider;
    Ref<WheelCollider> RearLeftWheelCollider;
    Ref<WheelCollider> RearRightWheelCollider;
    Ref<Rigidbody> rigid;  // the body on this object, taken at Awake when empty

    // Control.
    bool canControl = true;     // off: no throttle, no steering; brakes still act
    bool aiControlled = false;  // an AI driver writes the direction itself
    float gasInput = 0.0f;
    float brakeInput = 0.0f;
    float steerInput = 0.0f;
    float handbrakeInput = 0.0f;
    float boostInput = 1.0f;
    float clutchInput = 0.0f;  // 0 engaged .. 1 pressed
    float idleInput = 0.0f;    // 0 .. 1, the throttle that holds the engine at idle

    // Engine.
    bool engineRunning = true;
    float engineRPM = 0.0f;
    float minEngineRPM = 800.0f;  // idle
    float maxEngineRPM = 7000.0f;  // rev limit: no torque at or above it
    float maxEngineTorque = 200.0f;  // newton metres, at maxEngineTorqueAtRPM
    float maxEngineTorqueAtRPM = 4200.0f;

    // Gearbox.
    std::vector<float> gearRatios{3.4f, 2.1f, 1.45f, 1.1f, 0.87f};
    float finalDriveRatio = 3.7f;
    bool automaticGear = true;
    float gearShiftUpRPM = 6300.0f;
    float gearShiftDownRPM = 2800.0f;
    float gearShiftingDelay = 0.25f;  // seconds without drive in each shift
    int currentGear = 0;              // 0 is the first forward gear; reverse uses gear 0 too
    int direction = 1;
    bool changingGear = false;

    // Chassis.
    DriveType driveType = DriveType::RearWheels;
    float maxspeed = 200.0f;         // km/h; the drive fades out over the last 5 km/h
    float brakeTorque = 2200.0f;     // per wheel at full brake, newton metres
    float handbrakeTorque = 6000.0f;  // per rear wheel
    float handbrakeSidewaysGrip = 0.45f;  // share of the rear tyres' sideways grip left under the handbrake
    float steerAngle = 38.0f;             // degrees at standstill
    float highSpeedSteerAngle = 8.0f;     // degrees from highSpeedSteerAngleAtSpeed on
    float highSpeedSteerAngleAtSpeed = 120.0f;  // km/h
    float antiRollFrontHorizontal = 6000.0f;  // newtons per metre of travel difference
    float antiRollRearHorizontal = 4000.0f;
    Vector3 centerOfMass{0.0f, 0.1f, 0.0f};  // local, given to the body at Awake

    // Nitro.
    float nitroAmount = 100.0f;        // 0..100
    float nitroConsumption = 25.0f;    // per second while boosting
    float nitroRegeneration = 5.0f;    // per second while not
    float maximumBoost = 3.0f;

    // Played while the car rolls backwards in reverse (needs a clip).
    Ref<AudioClip> reversingClip;
    Ref<AudioSource> reversingSound;

    // Read-outs of the last physics step.
    float speed = 0.0f;  // km/h, whichever way the car moves

    void KillOrStartEngine();
    // Manual gears (automaticGear off): one gear up or down, through the shift delay.
    void GearShiftUp();
    void GearShiftDown();
    // The engine's torque at an engine speed, with full throttle.
    float EngineTorqueAt(float rpm) const;

    void Awake() override;
    void FixedUpdate() override;

private:
    struct Wheels {
        WheelCollider* frontLeft;
        WheelCollider* frontRight;
        WheelCollider* rearLeft;
        WheelCollider* rearRight;
    };
    bool GetWheels(Wheels& wheels) const;
    bool IsDriven(bool front) const;
    void UpdateDirection(float forwardSpeed, float gas, float brake);
    // Engine speed, clutch and the torque the engine gives the gearbox.
    // The engine speed the driven wheels give through the current gear.
    float WheelEngineRPM(const Wheels& wheels) const;
    // The engine speed the road speed gives through the current gear (what the gearbox shifts on).
    float GroundEngineRPM(const Wheels& wheels, float forwardSpeed) const;
    float UpdateEngine(float fromWheels, float throttle, float boost, float dt);
    void UpdateGearbox(float fromGround, float throttle, float dt);
    void StartShift(int gear);
    void ApplyTorques(const Wheels& wheels, float wheelTorque, float brake, float handbrake);
    void ApplyAntiRoll(WheelCollider* left, WheelCollider* right, float stiffness);
    void ApplyResistance(float dt);
    void UpdateReversingSound(float forwardSpeed);

    int shiftTargetGear_ = 0;
    float shiftTimer_ = 0.0f;
    bool brakeHeldFromMotion_ = false;  // the brake was pressed while the car still moved
    bool gasHeldFromMotion_ = false;    // the gas was pressed while the car still rolled back
    float rearSidewaysStiffness_ = -1.0f;  // the rear tyres' own grip, taken at the first step
};

}  // namespace engine
