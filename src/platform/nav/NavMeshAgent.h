#pragma once
// NavMeshAgent: moves its object over the navigation mesh towards a destination, steering
// round other agents of the crowd. It joins the crowd when enabled on the mesh and leaves it
// when disabled. With updatePosition off the agent only plans and simulates: it reports where
// it would go (nextPosition, desiredVelocity) and its owner moves the object, setting
// nextPosition to keep the two together. Moving the object of an agent that updates its
// position moves the agent there (along the mesh when near, placed anew when far).
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavMesh.h"

namespace engine {

namespace detail {
class NavWorld;
}

class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent() = default;
    // Copies carry the settings; the copy joins the crowd on its own.
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    // Plans a route to the mesh point nearest target; false (and an error) off the mesh.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    void set_destination(Vector3 target) { SetDestination(target); }
    // Drops the route; the agent slows down and stands.
    void ResetPath();
    // Places the agent at the mesh point nearest position; false when there is none.
    bool Warp(Vector3 position);
    // A route from the agent to target over its areas, without following it.
    bool CalculatePath(Vector3 target, NavMeshPath& path);

    float speed() const { return speed_; }
    void set_speed(float value);
    float angularSpeed() const { return angularSpeed_; }  // degrees a second
    void set_angularSpeed(float value) { angularSpeed_ = value; }
    float acceleration() const { return acceleration_; }
    void set_acceleration(float value);
    float radius() const { return radius_; }
    void set_radius(float value);
    float height() const { return height_; }
    void set_height(float value);
    // 0 most important .. 99 least; kept for the game, the crowd avoids every agent alike.
    int avoidancePriority() const { return avoidancePriority_; }
    void set_avoidancePriority(int value);
    int areaMask() const { return areaMask_; }
    void set_areaMask(int value);
    float stoppingDistance() const { return stoppingDistance_; }
    void set_stoppingDistance(float value) { stoppingDistance_ = value < 0.0f ? 0.0f : value; }
    bool updatePosition = true;
    bool updateRotation = true;

    Vector3 velocity() const;
    void set_velocity(Vector3 value);
    // The velocity the agent steers at, avoidance included.
    Vector3 desiredVelocity() const;
    // The simulated position; setting it moves the agent along the mesh.
    Vector3 nextPosition() const;
    void set_nextPosition(Vector3 value);
    // The corner the agent heads for now (the destination on the last stretch).
    Vector3 steeringTarget() const;
    // Metres left along the route; infinity while the route is being planned.
    float remainingDistance() const;
    // Whether the agent stands on the mesh where its body is now: a body its owner moved is
    // followed first, so the answer holds for a SetDestination that comes next.
    bool isOnNavMesh();
    bool hasPath() const;
    bool pathPending() const;

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    friend class detail::NavWorld;

    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int avoidancePriority_ = 50;
    int areaMask_ = NavMesh::AllAreas;
    float stoppingDistance_ = 0.0f;

    Vector3 destination_;
    Vector3 velocity_;  // kept while off the crowd
    // The crowd's slot, -1 while off the mesh.
    int crowdIndex_ = -1;
    bool hasDestination_ = false;
    bool arrived_ = false;      // stopped within stoppingDistance
    float arrivedRemaining_ = 0.0f;
    bool paramsDirty_ = false;
    Vector3 lastWritten_;  // the object's position as the agent last left it
};

}  // namespace engine
