/*
 * Turns a car's speed, steering and surroundings into gas, steer and brake values and writes them
 * to the car script. CastRays yields the obstacle steering that Drive blends with the way's
 * steering, and Feed sets the inputs. Unstick flips car.direction, which Drive uses to sign the
 * steering and Feed to choose between gas and brake. No state is kept here: the caller holds the
 * stuck time and passes it in.
 */
#include "city/AIDriving.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace {
constexpr float kPullAwayKmh = 10.0f;
constexpr float kCurveBrake = 0.25f;
constexpr float kStuckKmh = 5.0f;
constexpr float kUnstuckKmh = 25.0f;
constexpr float kReverseAfter = 2.0f;
constexpr float kForwardAfter = 4.0f;
constexpr float kSteerSmoothing = 20.0f;

// length points to the member of Rays that holds this ray's reach, so the table stays constant
// while a caller sets its own lengths. start is the steering a hit at distance 0 gives, signed
// away from the ray's side.
struct Ray {
    float angle;
    int AIDriving::Rays::*length;
    float start;
};
constexpr Ray kRays[] = {
    {25.0f, &AIDriving::Rays::wideLength, -0.5f},  {-25.0f, &AIDriving::Rays::wideLength, 0.5f},
    {7.0f, &AIDriving::Rays::tightLength, -1.0f},  {-7.0f, &AIDriving::Rays::tightLength, 1.0f},
    {90.0f, &AIDriving::Rays::sideLength, -1.0f},  {-90.0f, &AIDriving::Rays::sideLength, 1.0f},
};

// The distance of the nearest hit of one ray that counts, or a negative value. Triggers never
// count, so the query leaves them out instead of testing them.
float RayHit(const engine::Transform* car, engine::Vector3 origin, engine::Vector3 direction, float length, int layers) {
    // Negative means no hit yet, as 0 is a possible distance. No order of the hits is relied on,
    // so each one that counts is compared.
    float nearest = -1.0f;
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(origin, direction, length, layers, engine::QueryTriggerInteraction::Ignore)) {
        if (!hit.collider || hit.collider->transform()->root() == car->root()) continue;
        if (nearest < 0.0f || hit.distance < nearest) nearest = hit.distance;
    }
    return nearest;
}
}  // namespace

float AIDriving::Gas(float speed, bool shifting, Zone zone, float steer, float rayInput) {
    if (shifting) return 0.0f;
    if (zone.inside)
        return zone.maximumSpeed <= 0.0f ? 0.0f : engine::Mathf::Lerp(1.0f, 0.0f, speed / zone.maximumSpeed);
    if (speed < kPullAwayKmh) return 1.0f;
    // Steering of 1 with no ray input gives 1 - 0.1 = 0.9; ray input takes the reduction back, and
    // 0.75 is the floor.
    return engine::Mathf::Clamp(1.0f - (std::fabs(steer / 10.0f) - std::fabs(rayInput / 10.0f)), 0.75f, 1.0f);
}

float AIDriving::Brake(float speed, Zone zone, float steer, float curveBrakeFrom) {
    // In a 40 km/h zone a speed of 50 gives (50 - 40) / 40 = 0.25 brake.
    if (zone.inside)
        return zone.maximumSpeed <= 0.0f
                   ? 1.0f
                   : engine::Mathf::Lerp(0.0f, 1.0f, (speed - zone.maximumSpeed) / zone.maximumSpeed);
    return speed >= curveBrakeFrom ? engine::Mathf::Lerp(0.0f, kCurveBrake, std::fabs(steer)) : 0.0f;
}

AIDriving::Pedals AIDriving::Drive(const engine::VDM_CarController& car, Zone zone, float waySteer, float rayInput,
                                   bool raysOverride, float curveBrakeFrom) {
    Pedals out;
    out.gas = Gas(car.speed, car.changingGear, zone, waySteer, rayInput);
    out.steer = engine::Mathf::Clamp(raysOverride ? rayInput : waySteer + rayInput, -1.0f, 1.0f) *
                static_cast<float>(car.direction);
    out.brake = Brake(car.speed, zone, out.steer, curveBrakeFrom);
    return out;
}

bool AIDriving::CastRays(const engine::Transform* car, engine::Vector3 origin, const Rays& rays, float& rayInput) {
    const engine::Vector3 up = car->up();
    float sum = 0.0f;
    bool any = false;
    for (const Ray& ray : kRays) {
        const float length = static_cast<float>(rays.*ray.length);
        const engine::Vector3 direction = engine::Quaternion::AngleAxis(ray.angle, up) * car->forward();
        const float d = RayHit(car, origin, direction, length, rays.layers);
        if (d < 0.0f) continue;
        // Kept apart from the sum, because hits on both sides can cancel to 0 and must still count
        // as an obstacle.
        any = true;
        // A hit 10 m along the 20 m ray at 7 degrees adds -0.5, which steers left, away from it.
        sum += engine::Mathf::Lerp(ray.start, 0.0f, d / length);
    }
    rayInput = any ? sum : 0.0f;
    return any;
}

void AIDriving::Feed(engine::VDM_CarController& car, float gas, float steer, float brake, bool limitSpeed,
                     float maximumSpeed, bool smoothedSteer) {
    const bool forward = car.direction == 1;
    float fed = forward ? gas : 0.0f;
    // The Lerp runs from 10 to 0, so the clamp leaves full gas up to 90% of maximumSpeed: with
    // 100, a speed of 95 gives half the gas and 100 gives none.
    if (forward && limitSpeed) fed *= engine::Mathf::Clamp01(engine::Mathf::Lerp(10.0f, 0.0f, car.speed / maximumSpeed));
    car.gasInput = fed;
    car.steerInput = smoothedSteer ? engine::Mathf::Lerp(car.steerInput, steer, engine::Time::deltaTime * kSteerSmoothing)
                                   : steer;
    car.brakeInput = forward ? brake : gas;
}

void AIDriving::Unstick(engine::VDM_CarController& car, const engine::Transform* transform, float& resetTime) {
    const float forwardVelocity = car.rigid ? transform->InverseTransformDirection(car.rigid->velocity()).z : 0.0f;
    // Slow time adds up over separate spells, since only the switch back to forward clears it.
    if (car.speed <= kStuckKmh && forwardVelocity < 1.0f) resetTime += engine::Time::deltaTime;
    if (resetTime >= kReverseAfter) car.direction = -1;
    // Tested after the reverse switch, so at 4 s forward wins.
    if (resetTime >= kForwardAfter || car.speed >= kUnstuckKmh) {
        car.direction = 1;
        resetTime = 0.0f;
    }
}

float AIDriving::SteerTowards(const engine::Transform* car, engine::Vector3 point, float gain) {
    engine::Vector3 way = car->InverseTransformPoint(point);
    way.y = 0.0f;
    // So short a way has no usable direction to normalise.
    if (way.sqrMagnitude() < 1e-6f) return 0.0f;
    way = way.normalized();
    if (way.z < 0.0f) return way.x < 0.0f ? -1.0f : 1.0f;
    // way.x is the sine of the angle to the point: 30 degrees to the right with gain 1 gives 0.5.
    return engine::Mathf::Clamp(gain * way.x, -1.0f, 1.0f);
}

float AIDriving::FrontAxleZ(const engine::VDM_CarController* car) {
    const engine::WheelCollider* wheel = car ? car->FrontLeftWheelCollider.get() : nullptr;
    return wheel ? wheel->transform()->localPosition().z : 0.0f;
}
