/*
 * Runs the car one physics step at a time, from input fields to wheel torques and body forces.
 * FixedUpdate settles the direction first, because it decides what the pedals mean, then steps the
 * gearbox and the engine and sends the torque through the gear ratios to the driven wheels. A gear
 * change spans several steps: StartShift records it, UpdateGearbox completes it when the timer
 * runs out, and meanwhile UpdateEngine gives no torque. Two engine speeds are kept apart: the one
 * from road speed decides shifts, the one from wheel rotation decides torque.
 */
#include "platform/packages/vehicle/VDM_CarController.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace engine {
namespace {

constexpr float kStandstill = 1.0f;         // km/h
constexpr float kPedal = 0.1f;              // a pedal counts as pressed above this
constexpr float kSpeedFade = 5.0f;          // km/h below the top speed where the drive fades
constexpr float kLaunchRPMRange = 2200.0f;  // how far above idle the clutch lets the engine rev to pull away
constexpr float kFreeRevRate = 9000.0f;     // rpm per second the engine gains or loses off the clutch
constexpr float kDragArea = 0.7f;           // drag coefficient times frontal area, square metres
constexpr float kAirDensity = 1.2f;
constexpr float kRollingResistance = 0.012f;  // of the car's weight

// A non-finite value gives 0 even where min is higher, as for boost; that still means no boost,
// since the later tests only ask whether it is above 1.
float Input(float value, float min, float max) { return std::isfinite(value) ? Mathf::Clamp(value, min, max) : 0.0f; }

// Turns per minute of a wheel, counted positive when it rolls the way the car is driven.
float DrivenRPM(const WheelCollider* wheel, int direction) { return wheel->rpm() * static_cast<float>(direction); }

}  // namespace

void VDM_CarController::Awake() {
    if (!rigid) rigid = GetComponent<Rigidbody>();
    if (!rigid) {
        Debug::LogError("VDM_CarController on " + gameObject()->name() + " has no Rigidbody.", this);
        return;
    }
    // Set before the sound is prepared, and only reached with a body present.
    rigid->set_centerOfMass(centerOfMass);
    if (!reversingSound) {
        // The source sits on a child object of its own at the car's origin, and full spatial blend
        // makes it heard from the car's place.
        GameObject* holder = GameObject::Create("Reversing Sound");
        holder->transform()->SetParent(transform(), false);
        reversingSound = holder->AddComponent<AudioSource>();
        reversingSound->loop = true;
        reversingSound->playOnAwake = false;
        reversingSound->set_spatialBlend(1.0f);
    }
}

void VDM_CarController::KillOrStartEngine() {
    engineRunning = !engineRunning;
    // The engine starts at idle speed at once; when switched off, UpdateEngine lets the revs run
    // down instead.
    if (engineRunning) engineRPM = minEngineRPM;
}

void VDM_CarController::GearShiftUp() {
    // Shifting up is refused in reverse, in the top gear and during a running shift, so a shift's
    // target and timer are not overwritten midway.
    if (!changingGear && direction == 1 && currentGear + 1 < static_cast<int>(gearRatios.size()))
        StartShift(currentGear + 1);
}

void VDM_CarController::GearShiftDown() {
    if (!changingGear && currentGear > 0) StartShift(currentGear - 1);
}

void VDM_CarController::StartShift(int gear) {
    changingGear = true;
    shiftTargetGear_ = gear;
    shiftTimer_ = gearShiftingDelay;
}

// At idle the curve gives 60% of the peak torque, climbs ever more gently to the peak, then falls
// to 75% near the rev limit, where it cuts to 0. With the defaults, 2500 rpm gives t = 0.5, an
// eased value of 0.5 * 1.5 = 0.75, a factor of 0.9 and so 180 Nm.
float VDM_CarController::EngineTorqueAt(float rpm) const {
    if (rpm >= maxEngineRPM || rpm <= 0.0f) return 0.0f;
    if (rpm <= maxEngineTorqueAtRPM) {
        const float t = Mathf::InverseLerp(minEngineRPM, maxEngineTorqueAtRPM, rpm);
        return maxEngineTorque * Mathf::Lerp(0.6f, 1.0f, t * (2.0f - t));
    }
    return maxEngineTorque * Mathf::Lerp(1.0f, 0.75f, Mathf::InverseLerp(maxEngineTorqueAtRPM, maxEngineRPM, rpm));
}

// The gate for the whole step: the helpers use the wheels, the body and the gear list without
// testing them again, so they rely on this having returned true.
bool VDM_CarController::GetWheels(Wheels& wheels) const {
    wheels = {FrontLeftWheelCollider.get(), FrontRightWheelCollider.get(), RearLeftWheelCollider.get(),
              RearRightWheelCollider.get()};
    return wheels.frontLeft && wheels.frontRight && wheels.rearLeft && wheels.rearRight && rigid &&
           !gearRatios.empty();
}

bool VDM_CarController::IsDriven(bool front) const {
    // At least one axle is driven whatever the drive type, which keeps the divisors in
    // WheelEngineRPM and ApplyTorques from being 0.
    return driveType == DriveType::AllWheels || (driveType == DriveType::FrontWheels) == front;
}

void VDM_CarController::FixedUpdate() {
    Wheels wheels;
    if (!GetWheels(wheels)) return;
    const float dt = Time::fixedDeltaTime;
    Rigidbody& body = *rigid;
    const Vector3 velocity = body.velocity();
    speed = velocity.magnitude() * 3.6f;
    // Unlike speed, this is signed: negative means rolling backwards, which the direction and
    // reversing logic need.
    const float forwardSpeed = Vector3::Dot(velocity, transform()->forward()) * 3.6f;

    const bool control = canControl;
    const float gas = control ? Input(gasInput, 0.0f, 1.0f) : 0.0f;
    const float brake = Input(brakeInput, 0.0f, 1.0f);
    const float steer = control ? Input(steerInput, -1.0f, 1.0f) : 0.0f;
    const float handbrake = Input(handbrakeInput, 0.0f, 1.0f);
    const float boost = control ? Input(boostInput, 1.0f, maximumBoost) : 1.0f;

    if (control && !aiControlled) UpdateDirection(forwardSpeed, gas, brake);
    // The direction is a public field and serves as a sign in the calculations below, so other
    // values fall back to forward.
    if (direction != 1 && direction != -1) direction = 1;
    // Forward the gas drives and the brake brakes; in reverse the pedals swap.
    const float throttle = direction == 1 ? gas : (control ? brake : 0.0f);
    // In reverse the gas brakes. Without control the gas is already 0 and the brake input no
    // longer drives, so it goes back to braking.
    const float service = direction == 1 ? brake : Mathf::Max(gas, control ? 0.0f : brake);

    // The lock narrows in a straight line with speed: with the defaults, full steer gives 38
    // degrees at rest, 23 at 60 km/h and 8 from 120 km/h on.
    const float angle = steer * Mathf::Lerp(steerAngle, highSpeedSteerAngle, speed / highSpeedSteerAngleAtSpeed);
    wheels.frontLeft->steerAngle = angle;
    wheels.frontRight->steerAngle = angle;

    // The gearbox goes before the engine so that a shift started in this step cuts the torque in
    // the same step.
    UpdateGearbox(GroundEngineRPM(wheels, forwardSpeed), throttle, dt);
    const float engineTorque = UpdateEngine(WheelEngineRPM(wheels), throttle, boost, dt);
    const int gear = Mathf::Clamp(currentGear, 0, static_cast<int>(gearRatios.size()) - 1);
    float wheelTorque = engineTorque * gearRatios[static_cast<size_t>(gear)] * finalDriveRatio;
    // At 198 km/h with a top speed of 200 the factor is 2 / 5 = 0.4; at or above the top speed it
    // is 0. Reverse is not limited here.
    if (direction == 1) wheelTorque *= Mathf::Clamp01((maxspeed - forwardSpeed) / kSpeedFade);
    ApplyTorques(wheels, wheelTorque * static_cast<float>(direction), service, handbrake);

    ApplyAntiRoll(wheels.frontLeft, wheels.frontRight, antiRollFrontHorizontal);
    ApplyAntiRoll(wheels.rearLeft, wheels.rearRight, antiRollRearHorizontal);
    ApplyResistance(dt);

    // Nitro: spent while boosting on the gas, refilled slowly otherwise.
    if (boost > 1.0f && throttle > 0.0f && engineRunning)
        nitroAmount = Mathf::Max(nitroAmount - nitroConsumption * dt, 0.0f);
    else if (boost <= 1.0f)
        nitroAmount = Mathf::Min(nitroAmount + nitroRegeneration * dt, 100.0f);
    UpdateReversingSound(forwardSpeed);
}

// Each direction keeps a flag that remembers whether its braking pedal was down while the car
// moved, and only letting go of the pedal clears it. Braking from 50 km/h to a halt therefore
// leaves the flag set and the car held; releasing and pressing again at standstill selects
// reverse. Without the flags every full stop would run on into driving the other way.
void VDM_CarController::UpdateDirection(float forwardSpeed, float gas, float brake) {
    const bool still = std::fabs(forwardSpeed) < kStandstill;
    if (direction == 1) {
        if (brake <= kPedal)
            brakeHeldFromMotion_ = false;
        else if (!still)
            brakeHeldFromMotion_ = true;
        // A running shift blocks the change, because its end would overwrite the gear 0 chosen for
        // reverse.
        if (still && brake > kPedal && gas <= kPedal && !brakeHeldFromMotion_ && !changingGear) {
            direction = -1;
            currentGear = 0;
            gasHeldFromMotion_ = false;
        }
    } else {
        if (gas <= kPedal)
            gasHeldFromMotion_ = false;
        else if (!still)
            gasHeldFromMotion_ = true;
        // The mirror case: the gas must be pressed afresh at standstill, with the brake released,
        // to go forward again.
        if (still && gas > kPedal && brake <= kPedal && !gasHeldFromMotion_) {
            direction = 1;
            brakeHeldFromMotion_ = false;
        }
    }
}

float VDM_CarController::GroundEngineRPM(const Wheels& wheels, float forwardSpeed) const {
    // With all wheels driven the rear radius is used.
    const float radius = IsDriven(false) ? wheels.rearLeft->radius() : wheels.frontLeft->radius();
    if (radius <= 0.0f) return 0.0f;
    // From km/h to metres per second, to turns per second, to turns per minute; rolling against
    // the chosen direction counts as 0. At 36 km/h a wheel of 0.35 m radius turns about 273 times
    // a minute, which the default first gear and final drive (3.4 * 3.7) raise to about 3430
    // engine rpm.
    const float wheelRPM = Mathf::Max(forwardSpeed * static_cast<float>(direction), 0.0f) / 3.6f / (2.0f * Mathf::PI * radius) * 60.0f;
    const int gear = Mathf::Clamp(currentGear, 0, static_cast<int>(gearRatios.size()) - 1);
    return wheelRPM * gearRatios[static_cast<size_t>(gear)] * finalDriveRatio;
}

float VDM_CarController::WheelEngineRPM(const Wheels& wheels) const {
    float wheelRPM = 0.0f;
    int driven = 0;
    if (IsDriven(true)) {
        wheelRPM += DrivenRPM(wheels.frontLeft, direction) + DrivenRPM(wheels.frontRight, direction);
        driven += 2;
    }
    if (IsDriven(false)) {
        wheelRPM += DrivenRPM(wheels.rearLeft, direction) + DrivenRPM(wheels.rearRight, direction);
        driven += 2;
    }
    // The average is taken before negatives are cut off, so a wheel turning backwards still lowers
    // the result: 300 and -100 give 100.
    wheelRPM = Mathf::Max(wheelRPM / static_cast<float>(driven), 0.0f);
    const int gear = Mathf::Clamp(currentGear, 0, static_cast<int>(gearRatios.size()) - 1);
    return wheelRPM * gearRatios[static_cast<size_t>(gear)] * finalDriveRatio;
}

// Advances a running shift or decides on a new one. The two thresholds must lie far enough apart
// that a shift up does not trigger a shift down: with the default ratios, leaving first gear at
// 6300 rpm lands at 6300 * 2.1 / 3.4, about 3890, well above 2800.
void VDM_CarController::UpdateGearbox(float fromGround, float throttle, float dt) {
    const int last = static_cast<int>(gearRatios.size()) - 1;
    if (changingGear) {
        shiftTimer_ -= dt;
        if (shiftTimer_ <= 0.0f) {
            // The target is held to the list again because gearRatios is public and may have
            // changed during the delay.
            currentGear = Mathf::Clamp(shiftTargetGear_, 0, last);
            changingGear = false;
        }
        return;
    }
    // Reverse stays in gear 0, whether the gearbox is automatic or manual.
    if (direction == -1) {
        currentGear = 0;
        return;
    }
    if (!automaticGear || !engineRunning) return;
    // Shift on the road speed, so neither a slipping clutch nor spinning wheels shift.
    if (fromGround >= gearShiftUpRPM && currentGear < last && throttle > kPedal)
        StartShift(currentGear + 1);
    else if (fromGround < gearShiftDownRPM && currentGear > 0)
        StartShift(currentGear - 1);
}

float VDM_CarController::UpdateEngine(float fromWheels, float throttle, float boost, float dt) {
    if (!engineRunning) {
        // A stopped engine loses its revs gradually, and with the clutch reported as pressed it
        // neither drives nor brakes the wheels.
        engineRPM = Mathf::MoveTowards(engineRPM, 0.0f, kFreeRevRate * dt);
        clutchInput = 1.0f;
        idleInput = 0.0f;
        return 0.0f;
    }
    float torque = 0.0f;
    if (changingGear || (throttle <= kPedal && fromWheels < minEngineRPM)) {
        // Clutch pressed: the engine revs freely towards what the throttle asks.
        clutchInput = 1.0f;
        // At half throttle the default target is 800 + 0.5 * 6200 = 3900 rpm, approached at a
        // limited rate, so the revs rise and fall visibly during a shift.
        const float target = minEngineRPM + throttle * (maxEngineRPM - minEngineRPM);
        engineRPM = Mathf::MoveTowards(engineRPM, target, kFreeRevRate * dt);
    } else {
        // Clutch engaged, or slipping while the wheels are still too slow for the engine.
        const float launch = minEngineRPM + throttle * kLaunchRPMRange;
        // At full throttle the default launch speed is 3000 rpm. If the wheels give only 1500, the
        // clutch reads 0.5 and the engine is held at 3000, so it has pulling torque from a
        // standstill; from 3000 on, the clutch is fully engaged and the engine follows the wheels.
        clutchInput = fromWheels < launch ? Mathf::Clamp01(1.0f - fromWheels / launch) : 0.0f;
        engineRPM = Mathf::Min(Mathf::Max(fromWheels, launch), maxEngineRPM);
        // Once the wheels force the engine to its maximum, the curve returns 0, which acts as the
        // rev limiter.
        torque = EngineTorqueAt(engineRPM) * throttle;
        if (boost > 1.0f && nitroAmount > 0.0f) torque *= boost;
    }
    // Off the gas, the idle throttle grows as the revs near idle: with the defaults it is 0 from
    // 1000 rpm up, 0.5 at 900 and 1 at 800 or below.
    idleInput = throttle <= kPedal ? Mathf::Clamp01((minEngineRPM * 1.25f - engineRPM) / (minEngineRPM * 0.25f)) : 0.0f;
    return torque;
}

void VDM_CarController::ApplyTorques(const Wheels& wheels, float wheelTorque, float brake, float handbrake) {
    const bool front = IsDriven(true);
    const bool rear = IsDriven(false);
    // The torque is split evenly over two or four driven wheels.
    const float share = wheelTorque / static_cast<float>((front ? 2 : 0) + (rear ? 2 : 0));
    const float service = brake * brakeTorque;
    const float hand = handbrake * handbrakeTorque;
    wheels.frontLeft->motorTorque = wheels.frontRight->motorTorque = front ? share : 0.0f;
    wheels.rearLeft->motorTorque = wheels.rearRight->motorTorque = rear ? share : 0.0f;
    wheels.frontLeft->brakeTorque = wheels.frontRight->brakeTorque = service;
    // The stronger of the two brakes acts on the rear wheels; they are not added together.
    wheels.rearLeft->brakeTorque = wheels.rearRight->brakeTorque = Mathf::Max(service, hand);
    // Even a light handbrake cuts the drive to the rear wheels, so the engine does not work
    // against it.
    if (hand > 0.0f) {
        wheels.rearLeft->motorTorque = wheels.rearRight->motorTorque = 0.0f;
    }

    // The handbrake takes grip from the rear tyres so the tail slides out.
    if (rearSidewaysStiffness_ < 0.0f) rearSidewaysStiffness_ = wheels.rearLeft->sidewaysFriction().stiffness;
    for (WheelCollider* w : {wheels.rearLeft, wheels.rearRight}) {
        WheelFrictionCurve curve = w->sidewaysFriction();
        // Scaled from the stored grip and not from the curve just read; otherwise the loss would
        // multiply step after step and the grip would never return. The handbrake at half gives a
        // factor of 0.725 with the default 0.45.
        curve.stiffness = rearSidewaysStiffness_ * Mathf::Lerp(1.0f, handbrakeSidewaysGrip, handbrake);
        w->set_sidewaysFriction(curve);
    }
}

// Turns the difference in suspension travel between two wheels of an axle into an equal and
// opposite pair of forces: 0.05 m at 6000 N/m gives 300 N, downwards on the side with the larger
// travel and upwards on the other.
void VDM_CarController::ApplyAntiRoll(WheelCollider* left, WheelCollider* right, float stiffness) {
    // The bar pushes the more compressed side up and pulls the other down.
    const float difference = (left->suspensionTravel() - right->suspensionTravel()) * stiffness;
    if (difference == 0.0f) return;
    const Vector3 up = transform()->up();
    // A wheel off the ground gets no force, as it has no contact to pass the load to.
    if (left->isGrounded()) rigid->AddForceAtPosition(up * -difference, left->transform()->position());
    if (right->isGrounded()) rigid->AddForceAtPosition(up * difference, right->transform()->position());
}

void VDM_CarController::ApplyResistance(float dt) {
    const Vector3 velocity = rigid->velocity();
    const float v = velocity.magnitude();
    // A resting car has no direction to resist, and the drag term below divides by v.
    if (v <= 0.0f) return;
    const float drag = 0.5f * kAirDensity * kDragArea * v * v;
    // Rolling resistance along the road, never more than what stops the car in this step.
    const Vector3 rolling = Vector3::ProjectOnPlane(velocity, transform()->up());
    const float roll = rolling.magnitude();
    const bool grounded = FrontLeftWheelCollider->isGrounded() || RearLeftWheelCollider->isGrounded();
    // Drag grows with the square of the speed and points against the motion: 30 m/s gives 0.5 *
    // 1.2 * 0.7 * 900 = 378 N.
    Vector3 force = velocity * (-drag / v);
    if (grounded && roll > 0.0f)
        force -= rolling / roll * Mathf::Min(kRollingResistance * rigid->mass() * 9.81f, rigid->mass() * roll / dt);
    rigid->AddForce(force);
}

void VDM_CarController::UpdateReversingSound(float forwardSpeed) {
    if (!reversingSound) return;
    // The clip is compared on each step, so a reversingClip assigned while the game runs is taken
    // up, and the source is not disturbed when nothing changed.
    if (reversingSound->clip() != reversingClip.get()) reversingSound->set_clip(reversingClip.get());
    if (!reversingSound->clip()) return;
    // Selecting reverse is not enough: the car must actually roll back faster than 1 km/h, which
    // keeps the sound off at standstill. The isPlaying tests below keep it from restarting on each
    // step.
    const bool reversing = engineRunning && direction == -1 && forwardSpeed < -kStandstill;
    if (reversing && !reversingSound->isPlaying() && reversingSound->isActiveAndEnabled())
        reversingSound->Play();
    else if (!reversing && reversingSound->isPlaying())
        reversingSound->Stop();
}

}  // namespace engine
