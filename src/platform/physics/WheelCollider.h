#pragma once
// WheelCollider: a ray-cast wheel on a spring. It pushes the Rigidbody above it up from the
// ground, drives it with motor torque, slows it with brake torque and steers it; it takes no
// part in contacts or queries.
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"

namespace engine {

class Rigidbody;
namespace detail {
struct BodyState;
class RayNeighbourhood;
}

// The suspension spring: force per metre, damping per metre per second, and the rest point
// along the travel (0 fully extended, 1 fully compressed).
struct JointSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;
};

// Grip against slip: it rises to extremumValue at extremumSlip and settles to asymptoteValue
// from asymptoteSlip on, all times stiffness. Forward slip is a ratio of speeds; sideways slip
// is the slip angle in radians.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
    float Evaluate(float slip) const;
};

class WheelCollider : public Collider {
public:
    WheelCollider();
    WheelCollider(const WheelCollider& other);

    // Where the wheel's centre is with the spring fully compressed, in local space; it hangs
    // suspensionDistance below that along the object's down axis when fully extended.
    Vector3 center() const { return center_; }
    void set_center(Vector3 value) { center_ = value; }
    float radius() const { return radius_; }
    void set_radius(float value) { radius_ = value > 0.0f ? value : 0.0f; }
    float suspensionDistance() const { return suspensionDistance_; }
    void set_suspensionDistance(float value) { suspensionDistance_ = value > 0.0f ? value : 0.0f; }
    JointSpring suspensionSpring() const { return spring_; }
    void set_suspensionSpring(JointSpring value) { spring_ = value; }
    WheelFrictionCurve forwardFriction() const { return forwardFriction_; }
    void set_forwardFriction(WheelFrictionCurve value) { forwardFriction_ = value; }
    WheelFrictionCurve sidewaysFriction() const { return sidewaysFriction_; }
    void set_sidewaysFriction(WheelFrictionCurve value) { sidewaysFriction_ = value; }
    // Mass of the wheel itself (its spin inertia).
    float mass() const { return mass_; }
    void set_mass(float value) { mass_ = value > 0.0f ? value : 0.0f; }

    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;  // degrees, positive to the right

    // The body the wheel pushes: the nearest Rigidbody on its object or above it.
    Rigidbody* attachedRigidbody() const override;
    bool isGrounded() const { return grounded_; }
    // How far the wheel hangs below its fully compressed point after the last step, in metres
    // (0 fully compressed .. suspensionDistance fully extended).
    float suspensionTravel() const { return travel_; }
    // Turns per minute, positive rolling forward.
    float rpm() const;
    // Where the wheel is now in world space, turned by steering and by how far it has rolled.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    friend class detail::PhysicsWorld;
    ColliderShape Shape(Vector3 scale) const override;
    // One physics step of the wheels of one body, before the body moves.
    static void StepWheels(detail::BodyState& body, const std::vector<WheelCollider*>& wheels, float dt);
    // Wheels without a moving body only find the ground (those of one body together).
    static void ProbeWheels(const std::vector<WheelCollider*>& wheels);
    // The ground ray of a wheel: from its compressed centre down its travel and radius.
    struct GroundRay {
        Vector3 origin;
        Quaternion rotation;  // the wheel object's
        Vector3 up;
        float length;
    };
    GroundRay Ray() const;
    void Probe(const GroundRay& ray, const detail::RayNeighbourhood* near = nullptr);
    void Probe() { Probe(Ray()); }
    // What the ground rays of one body's wheels can meet.
    static detail::RayNeighbourhood GroundNear(const std::vector<GroundRay>& rays);
    static std::vector<GroundRay> Rays(const std::vector<WheelCollider*>& wheels);
    void Hang();
    Vector3 WorldCenter() const;

    Vector3 center_;
    float radius_ = 0.5f;
    float suspensionDistance_ = 0.3f;
    JointSpring spring_;
    WheelFrictionCurve forwardFriction_;
    WheelFrictionCurve sidewaysFriction_;
    float mass_ = 20.0f;

    // Simulation state.
    bool grounded_ = false;
    float travel_ = 0.0f;          // metres down from the compressed point
    float angularVelocity_ = 0.0f;  // radians per second
    float rollAngle_ = 0.0f;        // degrees
    Vector3 groundPoint_;
    Vector3 groundNormal_;
    Collider* groundCollider_ = nullptr;
};

}  // namespace engine
