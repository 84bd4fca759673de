#pragma once
// The simulation behind the physics components: one Bullet world for the loaded scenes, rebuilt
// when a scene replaces them. Colliders, bodies and wheels join when enabled and leave at once
// when disabled; what joined is built into the world lazily, before the next step or query.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/detail/ContactTracker.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
class btCompoundShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btTransform;

namespace engine {
class Collider;
class GameObject;
class Transform;
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace engine::detail {

struct BodyState;

// Which side of the pair filter an object is on (see PairFilter.cpp).
enum class ObjectKind { Static, StaticTrigger, Dynamic, Kinematic, BodyTrigger };

struct ColliderState {
    Collider* collider = nullptr;
    std::uint64_t serial = 0;  // join order; stable key for pairs and result order
    BodyState* body = nullptr;  // the attached body while in the world
    std::unique_ptr<btCollisionShape> shape;
    Vector3 shapeScale;  // the world scale the shape was built for
    // Its own world object: statics, triggers and concave meshes. Null for a solid part of a
    // body's compound, whose index there is childIndex.
    std::unique_ptr<btCollisionObject> object;
    int childIndex = -1;
    bool placed = false;  // built into the world
    bool dirty = true;    // shape, kind or attachment to be rebuilt
    bool moved = false;   // its transform moved since the last sync (while the sync runs)
    // Pose of the shape relative to its body's frame (parts and followers of a body).
    Vector3 localPosition;
    Quaternion localRotation;
    // The object's world pose at the last sync (statics).
    Vector3 lastPosition;
    Quaternion lastRotation;
    ~ColliderState();
};

struct BodyState {
    Rigidbody* rigidbody = nullptr;
    std::uint64_t serial = 0;
    std::unique_ptr<btCompoundShape> compound;  // null when one part is the body's shape
    std::unique_ptr<btCollisionShape> empty;  // the shape of a body without solid parts
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderState*> parts;      // solid convex colliders, in join order
    std::vector<ColliderState*> children;   // the parts with a shape, by compound index
    std::vector<ColliderState*> followers;  // triggers and concave meshes moving with the body
    std::vector<WheelCollider*> wheels;
    bool placed = false;
    bool dirty = true;  // parts, mass or kind changed
    bool moved = false;  // it or one of its colliders moved since the last sync
    Vector3 centerOfMass;  // in the object's local space, without scale
    // Forces over the coming step and velocity changes before it.
    Vector3 force, torque, deltaVelocity, deltaAngularVelocity;
    bool moveToPosition = false, moveToRotation = false;
    Vector3 targetPosition;
    Quaternion targetRotation;
    // Velocities at the start of the last step (contacts report them).
    Vector3 stepVelocity, stepAngularVelocity;
    // The transform's pose as last synced.
    Vector3 lastPosition;
    Quaternion lastRotation;
    ~BodyState();
};

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void ColliderChanged(Collider* collider);
    void AddBody(Rigidbody* rigidbody);
    void RemoveBody(Rigidbody* rigidbody);
    void BodyChanged(Rigidbody* rigidbody);
    // New constraints take effect on the built body in place: its contacts and place stay.
    void ConstraintsChanged(Rigidbody* rigidbody);
    void AddWheel(WheelCollider* wheel);
    void RemoveWheel(WheelCollider* wheel);

    // Brings the world up to date with the scene: joins, rebuilt shapes, moved transforms.
    void Sync();
    // One fixed step of dt seconds, contacts and trigger callbacks included.
    void Step(float dt);
    // Counts the syncs that changed something and the steps: equal counts, the same world.
    std::uint64_t Revision() const { return revision_; }

    btCollisionWorld* collisionWorld() const;
    BodyState* StateOf(const Rigidbody* rigidbody) const;
    ColliderState* StateOf(const Collider* collider) const;
    // The nearest body in the world on the object or above it.
    BodyState* BodyAbove(const GameObject* go) const;
    // The collider behind a world object (childIndex picks a part of a body's compound).
    ColliderState* Resolve(const btCollisionObject* object, int childIndex) const;
    // Where the shape of a collider in the world is.
    btTransform ShapeTransform(const ColliderState& state) const;
    // The velocity of a collider's body at a point at the start of the last step.
    Vector3 StepVelocityAt(const ColliderState& state, Vector3 point) const;

private:
    PhysicsWorld();
    void CreateWorld();
    void DestroyWorld();
    bool SameScenes() const;
    void RebuildIfSceneReplaced();
    void Attach(ColliderState& state);
    void Detach(ColliderState& state);
    void PlaceCollider(ColliderState& state);
    void RebuildBody(BodyState& body);
    void Teleport(BodyState& body, Vector3 position, Quaternion rotation);
    // The pose of a collider's shape in the frame of an ancestor object (position scaled by the
    // ancestor's world scale, rotation without it) and the shape's world scale.
    struct RelativePose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    static RelativePose PoseUnder(const Collider& collider, const Transform* ancestor);
    void Unplace(ColliderState& state);
    void UnplaceBody(BodyState& body);
    void SyncStatic(ColliderState& state);
    void SyncBody(BodyState& body);
    void PlaceFollowers(BodyState& body);
    void PrepareBodies(float dt);
    // Finds each wheel's body again after wheels, bodies or the hierarchy changed.
    void GroupWheels();
    void WriteBackBodies();
    void AddObject(btCollisionObject* object, ObjectKind kind);
    void MarkBodyColliders(Rigidbody* rigidbody);
    // Marks what sits on the transforms that moved since the last sync.
    void MarkMoved();

    // What of the world sits on a game object whose transform the world watches.
    struct Watchers {
        BodyState* body = nullptr;
        std::vector<ColliderState*> colliders;
    };
    Watchers& WatchersOf(const GameObject* go);
    void Unwatch(const GameObject* go);

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<ColliderState>> colliders_;  // join order
    std::vector<std::unique_ptr<BodyState>> bodies_;         // join order
    std::vector<WheelCollider*> wheels_;                     // join order
    std::unordered_map<const GameObject*, Watchers> watchers_;
    // The wheels by the body above them (kept while wheels, bodies and parents stay): those of
    // no body, those of dynamic bodies, and those of kinematic bodies, each in join order.
    struct WheelGroup {
        BodyState* body;
        std::vector<WheelCollider*> wheels;
    };
    std::vector<WheelCollider*> freeWheels_;
    std::vector<WheelGroup> drivenWheels_, probedWheels_;
    bool wheelsGrouped_ = false;
    std::uint64_t wheelsGroupedAt_ = 0;  // the parent change count they were grouped at
    // Scratch lists of the sync; moved bodies also hold those below a body a step moved.
    std::vector<Transform*> movedTransforms_;
    std::vector<BodyState*> movedBodies_;
    std::vector<ColliderState*> movedStatics_;
    ContactTracker contacts_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t syncedTransforms_ = 0;
    bool structureChanged_ = true;
    std::uint64_t revision_ = 0;
    std::vector<int> sceneHandles_;  // the loaded scenes the world was built for
};

}  // namespace engine::detail
