#include "platform/physics/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/CollisionFilter.h"
#include "platform/physics/detail/PhysicsWorld.h"
#include "platform/physics/detail/SceneQuery.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

float WheelFrictionCurve::Evaluate(float slip) const {
    slip = std::fabs(slip);
    float value;
    if (slip <= extremumSlip)
        value = extremumSlip > 0.0f ? extremumValue * slip / extremumSlip : extremumValue;
    else if (slip < asymptoteSlip)
        value = Mathf::Lerp(extremumValue, asymptoteValue, (slip - extremumSlip) / (asymptoteSlip - extremumSlip));
    else
        value = asymptoteValue;
    return value * stiffness;
}

WheelCollider::WheelCollider() {
    sidewaysFriction_.extremumSlip = 0.2f;
    sidewaysFriction_.asymptoteSlip = 0.5f;
    sidewaysFriction_.asymptoteValue = 0.75f;
}

WheelCollider::WheelCollider(const WheelCollider& other)
    : Collider(other),
      motorTorque(other.motorTorque),
      brakeTorque(other.brakeTorque),
      steerAngle(other.steerAngle),
      center_(other.center_),
      radius_(other.radius_),
      suspensionDistance_(other.suspensionDistance_),
      spring_(other.spring_),
      forwardFriction_(other.forwardFriction_),
      sidewaysFriction_(other.sidewaysFriction_),
      mass_(other.mass_) {}

void WheelCollider::EngineEnable() { detail::PhysicsWorld::Get().AddWheel(this); }

void WheelCollider::EngineDisable() {
    detail::PhysicsWorld::Get().RemoveWheel(this);
    grounded_ = false;
    groundCollider_ = nullptr;
}

ColliderShape WheelCollider::Shape(Vector3) const { return {}; }

Rigidbody* WheelCollider::attachedRigidbody() const {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return nullptr;
    detail::BodyState* body = detail::PhysicsWorld::Get().BodyAbove(gameObject());
    return body ? body->rigidbody : nullptr;
}

float WheelCollider::rpm() const { return angularVelocity_ * 60.0f / (2.0f * Mathf::PI); }

Vector3 WheelCollider::WorldCenter() const { return transform()->TransformPoint(center_); }

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = transform();
    position = WorldCenter() - t->up() * travel_;
    rotation = t->rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up()) *
               Quaternion::AngleAxis(rollAngle_, Vector3::right());
}

void WheelCollider::Hang() {
    grounded_ = false;
    travel_ = suspensionDistance_;
    groundCollider_ = nullptr;
}

namespace {

// Layers a wheel on this layer can stand on.
int GroundMask(int layer) {
    int mask = 0;
    for (int other = 0; other < 32; ++other)
        if (!detail::CollisionFilter::Get().LayersIgnored(layer, other)) mask |= 1 << other;
    return mask;
}

// The layers the wheels of one body can stand on; they mostly share a layer, so the mask of
// the last layer asked is kept (the layer matrix stays as it is while the wheels step).
class GroundMasks {
public:
    int For(const WheelCollider& wheel) {
        const int layer = wheel.gameObject()->layer();
        if (layer != layer_) {
            layer_ = layer;
            mask_ = GroundMask(layer);
        }
        return mask_;
    }

private:
    int layer_ = -1, mask_ = 0;
};

// The ground under a wheel along its ray.
bool FindGround(Vector3 origin, Vector3 up, float length, int mask, const detail::BodyState* own, RaycastHit& hit,
                const detail::RayNeighbourhood* near) {
    const detail::QueryFilter filter(mask, false, own);
    return detail::SceneQuery::Nearest(origin, -up, length, filter, hit, near);
}

void ApplyImpulse(btRigidBody& body, Vector3 impulse, Vector3 at) {
    body.applyImpulse(ToBt(impulse), ToBt(at) - body.getCenterOfMassPosition());
}

Vector3 VelocityAt(const btRigidBody& body, Vector3 at) {
    return FromBt(body.getVelocityInLocalPoint(ToBt(at) - body.getCenterOfMassPosition()));
}

// How much mass the body shows to an impulse along direction at a point.
float MassAlong(const btRigidBody& body, Vector3 at, Vector3 direction) {
    const float denominator = body.computeImpulseDenominator(ToBt(at), ToBt(direction));
    return denominator > 0.0f ? 1.0f / denominator : 0.0f;
}

}  // namespace

WheelCollider::GroundRay WheelCollider::Ray() const {
    const Quaternion rotation = transform()->rotation();
    return {WorldCenter(), rotation, rotation * Vector3::up(), suspensionDistance_ + radius_};
}

std::vector<WheelCollider::GroundRay> WheelCollider::Rays(const std::vector<WheelCollider*>& wheels) {
    std::vector<GroundRay> rays;
    rays.reserve(wheels.size());
    for (const WheelCollider* w : wheels) rays.push_back(w->Ray());
    return rays;
}

// Gathered once for all of them.
detail::RayNeighbourhood WheelCollider::GroundNear(const std::vector<GroundRay>& rays) {
    constexpr float kPad = 0.1f;
    Vector3 lo(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity), hi = -lo;
    for (const GroundRay& ray : rays) {
        const Vector3 to = ray.origin - ray.up * ray.length;
        lo = Vector3::Min(lo, Vector3::Min(ray.origin, to));
        hi = Vector3::Max(hi, Vector3::Max(ray.origin, to));
    }
    const Vector3 pad(kPad, kPad, kPad);
    return detail::RayNeighbourhood(lo - pad, hi + pad);
}

void WheelCollider::ProbeWheels(const std::vector<WheelCollider*>& wheels) {
    const std::vector<GroundRay> rays = Rays(wheels);
    const detail::RayNeighbourhood near = GroundNear(rays);
    for (size_t i = 0; i < wheels.size(); ++i) wheels[i]->Probe(rays[i], &near);
}

void WheelCollider::Probe(const GroundRay& ray, const detail::RayNeighbourhood* near) {
    RaycastHit hit;
    if (FindGround(ray.origin, ray.up, ray.length, GroundMask(gameObject()->layer()), nullptr, hit, near)) {
        grounded_ = true;
        travel_ = Mathf::Clamp(hit.distance - radius_, 0.0f, suspensionDistance_);
        groundCollider_ = hit.collider;
    } else {
        Hang();
    }
}

// Each step: find the ground, push the body up on the spring, then let the tyres grip one
// wheel after another (each sees the body as the wheels before it left it). The tyre turns the
// wheel's spin into a push along its forward axis, up to the grip the load allows, and resists
// sliding sideways by a grip that grows with the slip angle.
void WheelCollider::StepWheels(detail::BodyState& state, const std::vector<WheelCollider*>& wheels, float dt) {
    btRigidBody& body = *state.body;
    std::vector<float> load(wheels.size(), 0.0f);
    // The impulses below change no pose, so the wheels' rays and one gathering serve the step.
    const std::vector<GroundRay> rays = Rays(wheels);
    const detail::RayNeighbourhood near = GroundNear(rays);
    GroundMasks masks;
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider& w = *wheels[i];
        const Vector3 up = rays[i].up;
        RaycastHit hit;
        if (!FindGround(rays[i].origin, up, rays[i].length, masks.For(w), &state, hit, &near)) {
            w.Hang();
            continue;
        }
        w.grounded_ = true;
        w.travel_ = Mathf::Clamp(hit.distance - w.radius_, 0.0f, w.suspensionDistance_);
        w.groundPoint_ = hit.point;
        w.groundNormal_ = hit.normal;
        w.groundCollider_ = hit.collider;
        Vector3 relative = VelocityAt(body, hit.point);
        if (Rigidbody* ground = hit.rigidbody()) relative -= ground->GetPointVelocity(hit.point);
        const float rest = w.suspensionDistance_ * (1.0f - w.spring_.targetPosition);
        const float force = w.spring_.spring * (rest - w.travel_) - w.spring_.damper * Vector3::Dot(relative, up);
        load[i] = Mathf::Max(force, 0.0f);
        ApplyImpulse(body, up * (load[i] * dt), hit.point);
    }
    body.activate(true);

    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider& w = *wheels[i];
        const float inertia = Mathf::Max(0.5f * w.mass_ * w.radius_ * w.radius_, 1e-4f);
        const float brakeImpulse = Mathf::Max(w.brakeTorque, 0.0f) * dt;
        w.angularVelocity_ += w.motorTorque / inertia * dt;
        if (!w.grounded_ || load[i] <= 0.0f || w.radius_ <= 0.0f) {
            w.angularVelocity_ = Mathf::MoveTowards(w.angularVelocity_, 0.0f, brakeImpulse / inertia);
        } else {
            const Vector3 n = w.groundNormal_;
            const Quaternion steer = Quaternion::AngleAxis(w.steerAngle, rays[i].up);
            const Vector3 forward = Vector3::ProjectOnPlane(steer * (rays[i].rotation * Vector3::forward()), n).normalized();
            const Vector3 side = Vector3::Cross(n, forward).normalized();
            const Vector3 at = w.groundPoint_;
            Vector3 relative = VelocityAt(body, at);
            if (Rigidbody* ground = w.groundCollider_ ? w.groundCollider_->attachedRigidbody() : nullptr)
                relative -= ground->GetPointVelocity(at);
            const float along = Vector3::Dot(relative, forward);
            const float across = Vector3::Dot(relative, side);
            const float forwardMass = MassAlong(body, at, forward);
            const float forwardLimit = w.forwardFriction_.extremumValue * w.forwardFriction_.stiffness * load[i] * dt;

            // Forward: a brake strong enough holds the wheel, and the tyre then stops the car
            // at the contact (against the pull of gravity over the coming step too, so a held
            // car stays put on a slope), or slides at the most grip it has; otherwise the brake
            // slows the spin and the tyre pulls the car towards the speed of the tyre's surface.
            const float pull = Vector3::Dot(FromBt(body.getGravity()), forward) * dt;
            const float lockPush = Mathf::Clamp(-(along + pull) * forwardMass, -forwardLimit, forwardLimit);
            const float lockBrake = inertia * w.angularVelocity_ - lockPush * w.radius_;
            if (brakeImpulse > 0.0f && std::fabs(lockBrake) <= brakeImpulse) {
                ApplyImpulse(body, forward * lockPush, at);
                w.angularVelocity_ = 0.0f;
            } else {
                w.angularVelocity_ = Mathf::MoveTowards(w.angularVelocity_, 0.0f, brakeImpulse / inertia);
                const float slipSpeed = w.angularVelocity_ * w.radius_ - along;
                float push = forwardMass > 0.0f
                                 ? slipSpeed / (1.0f / forwardMass + w.radius_ * w.radius_ / inertia)
                                 : 0.0f;
                push = Mathf::Clamp(push, -forwardLimit, forwardLimit);
                ApplyImpulse(body, forward * push, at);
                w.angularVelocity_ -= push * w.radius_ / inertia;
            }

            // Sideways: grip by slip angle.
            const float slipAngle = std::atan2(std::fabs(across), std::fabs(along));
            const float sideLimit = w.sidewaysFriction_.Evaluate(slipAngle) * load[i] * dt;
            const float grip = Mathf::Clamp(-across * MassAlong(body, at, side), -sideLimit, sideLimit);
            ApplyImpulse(body, side * grip, at);
        }
        w.rollAngle_ = Mathf::Repeat(w.rollAngle_ + w.angularVelocity_ * dt * Mathf::Rad2Deg, 360.0f);
    }
}

}  // namespace engine
