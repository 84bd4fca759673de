/*
 * Mirrors colliders and rigidbodies into a Bullet world and steps it. Joining or changing a
 * component mostly records state and sets dirty flags; Sync later builds or moves the Bullet
 * objects, so it has to run before the world is read. A step syncs, feeds velocities, forces and
 * wheels to the bodies, simulates, writes the poses back to the transforms and raises the contact
 * callbacks last. A collider below a body is either a part of the body's shape or a follower with
 * an object of its own; the others stand alone as static objects.
 */
#include "platform/physics/detail/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/detail/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/CollisionFilter.h"
#include "platform/physics/detail/PairFilter.h"
#include "platform/physics/detail/ShapeBuilder.h"

namespace engine::detail {

namespace {

Vector3 AbsScale(Vector3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

// Exact, without a tolerance: an untouched pose computes to the same bits as the recorded one, and
// the smallest real change counts as a move.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// Gives 1 for a free axis and 0 for a frozen one, which Bullet multiplies into the body's
// response. Freezing only y yields (1, 0, 1).
btVector3 AxisFactors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    auto free = [c](RigidbodyConstraints axis) { return (c & axis) == RigidbodyConstraints::None ? 1.0f : 0.0f; };
    return {free(x), free(y), free(z)};
}

void ApplyConstraints(btRigidBody& b, RigidbodyConstraints c) {
    b.setLinearFactor(AxisFactors(c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                                  RigidbodyConstraints::FreezePositionZ));
    b.setAngularFactor(AxisFactors(c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                                   RigidbodyConstraints::FreezeRotationZ));
}

}  // namespace

// Walks from the collider up to the ancestor, folding each local pose into the result. The
// ancestor has to be the collider's own transform or one above it, or the walk runs past the root.
// Rotation is relative to the ancestor, but lengths are in world units: a child at x = 1 under a
// body of scale 2 comes out at x = 2.
PhysicsWorld::RelativePose PhysicsWorld::PoseUnder(const Collider& collider, const Transform* ancestor) {
    RelativePose pose{Vector3::zero(), Quaternion::identity(), Vector3::one()};
    for (const Transform* t = collider.transform(); t != ancestor; t = t->parent()) {
        pose.position = t->localRotation() * Vector3::Scale(t->localScale(), pose.position) + t->localPosition();
        pose.rotation = t->localRotation() * pose.rotation;
        pose.scale = Vector3::Scale(t->localScale(), pose.scale);
    }
    const Vector3 ancestorScale = ancestor->lossyScale();
    pose.position = Vector3::Scale(ancestorScale, pose.position);
    pose.scale = Vector3::Scale(ancestorScale, pose.scale);
    // The offset is in the collider's own units, so it can be added only once the full scale and
    // rotation are known.
    pose.position += pose.rotation * Vector3::Scale(pose.scale, collider.ShapeOffset());
    return pose;
}

ColliderState::~ColliderState() = default;
BodyState::~BodyState() = default;

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components may outlive static destruction at exit.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    CreateWorld();
    Engine::AddSystem(LoopSystem::Physics, [] { PhysicsWorld::Get().Step(Time::fixedDeltaTime); });
}

void PhysicsWorld::CreateWorld() {
    dispatcher_ = std::make_unique<FilteredDispatcher>(configuration_.get(), *this);
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    // New pairs are found once in each step, not at every move: a crowd its scripts move, synced
    // before every query of the frame, would otherwise look for them many times over.
    broadphase->m_deferedcollide = true;
    broadphase_ = std::move(broadphase);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<FilteredWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get(),
                                             *this);
    // The pair cache keeps only a pointer to the callback, so it has to outlive each world made
    // here. It holds no state, so one instance serves them all.
    static SameBodyFilter sameBody;
    world_->getPairCache()->setOverlapFilterCallback(&sameBody);
    world_->setGravity(btVector3(0, 0, 0));  // each body gets its own before every step
}

// Takes the objects out before the world goes, which also clears their placed flags; the states
// keep owning bodies and shapes for the next world. The world is released first because it points
// at the solver, broadphase and dispatcher. The configuration stays for CreateWorld to use again.
void PhysicsWorld::DestroyWorld() {
    for (auto& body : bodies_) UnplaceBody(*body);
    for (auto& state : colliders_) Unplace(*state);
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
}

// Compares handles in order and stops at the first difference. With 3 and 5 recorded and only 3
// loaded, the count ends at 1 instead of 2 and the final test fails.
bool PhysicsWorld::SameScenes() const {
    const World& w = World::Get();
    size_t n = 0;
    for (const auto& scene : w.scenes) {
        if (!scene->loaded || scene.get() == w.dontDestroyScene || scene.get() == w.templateScene) continue;
        if (n == sceneHandles_.size() || sceneHandles_[n] != scene->handle) return false;
        ++n;
    }
    return n == sceneHandles_.size();
}

void PhysicsWorld::RebuildIfSceneReplaced() {
    if (SameScenes()) return;  // every query asks: answered without building the list
    World& w = World::Get();
    std::vector<int> handles;
    for (SceneData* scene : w.LoadedScenes())
        if (scene != w.dontDestroyScene) handles.push_back(scene->handle);
    if (handles == sceneHandles_) return;
    // Replaced means that no recorded scene is still loaded: going from {3} to {3, 4} keeps the
    // world, from {3} to {4} makes a new one. An empty record also counts as replaced, since
    // none_of holds for an empty range.
    const bool replaced = std::none_of(sceneHandles_.begin(), sceneHandles_.end(), [&](int h) {
        return std::find(handles.begin(), handles.end(), h) != handles.end();
    });
    sceneHandles_ = std::move(handles);
    if (!replaced) return;
    // A fresh world for the new scene: what survived the load joins it again in join order.
    DestroyWorld();
    CreateWorld();
    for (auto& state : colliders_) state->dirty = true;
    for (auto& body : bodies_) body->dirty = true;
    structureChanged_ = true;
}

btCollisionWorld* PhysicsWorld::collisionWorld() const { return world_.get(); }

BodyState* PhysicsWorld::StateOf(const Rigidbody* rigidbody) const { return rigidbody->state_; }
ColliderState* PhysicsWorld::StateOf(const Collider* collider) const { return collider->state_; }

// The nearest body wins, starting with the object itself. A Rigidbody without a state is passed
// over, so after one leaves, its colliders find the next body further up.
BodyState* PhysicsWorld::BodyAbove(const GameObject* go) const {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->state_) return rb->state_;
    return nullptr;
}

// Maps a Bullet hit or contact to its collider. A collider's own object ignores the index; a body
// uses it as the position in its compound and falls back to the first child when it is out of
// range, as with -1. Untagged objects and bodies without shapes give null.
ColliderState* PhysicsWorld::Resolve(const btCollisionObject* object, int childIndex) const {
    if (object->getUserIndex() == kColliderTag) return static_cast<ColliderState*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyTag) return nullptr;
    const auto* body = static_cast<const BodyState*>(object->getUserPointer());
    if (body->children.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(body->children.size())) return body->children.front();
    return body->children[static_cast<size_t>(childIndex)];
}

// ---- joining and leaving ----

void PhysicsWorld::AddCollider(Collider* collider) {
    RebuildIfSceneReplaced();
    auto state = std::make_unique<ColliderState>();
    state->collider = collider;
    // Colliders and bodies draw from one rising counter, so the serial gives the join order that
    // the lists, sorts and contact pairs rely on.
    state->serial = nextSerial_++;
    collider->state_ = state.get();
    WatchersOf(collider->gameObject()).colliders.push_back(state.get());
    WatchTransform(collider->transform());
    colliders_.push_back(std::move(state));
    structureChanged_ = true;
}

// Erasing from colliders_ frees the state, so each raw pointer to it has to go first: in the
// body's lists, the contact pairs, the collision filter, the component and the watchers. Calling
// this for a collider that has no state does nothing.
void PhysicsWorld::RemoveCollider(Collider* collider) {
    ColliderState* state = collider->state_;
    if (!state) return;
    Detach(*state);
    contacts_.Forget(*state);
    CollisionFilter::Get().Forget(*state);
    collider->state_ = nullptr;
    auto& watching = WatchersOf(collider->gameObject()).colliders;
    watching.erase(std::find(watching.begin(), watching.end(), state));
    Unwatch(collider->gameObject());
    UnwatchTransform(collider->transform());
    colliders_.erase(std::find_if(colliders_.begin(), colliders_.end(),
                                  [state](const auto& s) { return s.get() == state; }));
}

// The next Sync detaches and attaches the collider again, so a change of trigger flag also moves
// it between a body's parts and followers.
void PhysicsWorld::ColliderChanged(Collider* collider) {
    if (!collider->state_) return;
    collider->state_->dirty = true;
    structureChanged_ = true;
}

void PhysicsWorld::AddBody(Rigidbody* rigidbody) {
    // The new body may be nearer to a wheel than the one it was grouped under.
    wheelsGrouped_ = false;
    RebuildIfSceneReplaced();
    auto body = std::make_unique<BodyState>();
    body->rigidbody = rigidbody;
    body->serial = nextSerial_++;
    rigidbody->state_ = body.get();
    WatchersOf(rigidbody->gameObject()).body = body.get();
    WatchTransform(rigidbody->transform());
    bodies_.push_back(std::move(body));
    // Colliders below may so far be static or belong to a body higher up; marked dirty, they are
    // attached anew and find this body first.
    MarkBodyColliders(rigidbody);
    structureChanged_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rigidbody) {
    wheelsGrouped_ = false;
    BodyState* body = rigidbody->state_;
    if (!body) return;
    UnplaceBody(*body);
    // The colliders outlive the body, so their pointers to it are cleared before it is freed.
    // Being dirty, they join a body further up or become static objects at the next Sync.
    for (auto* list : {&body->parts, &body->followers}) {
        for (ColliderState* state : *list) {
            Unplace(*state);
            state->body = nullptr;
            state->dirty = true;
        }
    }
    // The queue of moved bodies holds raw pointers, and the next Sync would follow one to a freed
    // body.
    if (body->moved) movedBodies_.erase(std::find(movedBodies_.begin(), movedBodies_.end(), body));
    rigidbody->state_ = nullptr;
    WatchersOf(rigidbody->gameObject()).body = nullptr;
    Unwatch(rigidbody->gameObject());
    UnwatchTransform(rigidbody->transform());
    bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(), [body](const auto& b) { return b.get() == body; }));
    MarkBodyColliders(rigidbody);
    structureChanged_ = true;
}

void PhysicsWorld::BodyChanged(Rigidbody* rigidbody) {
    // Regrouping is needed too, because turning a body kinematic or back moves its wheels between
    // the probed and the driven groups.
    wheelsGrouped_ = false;
    if (!rigidbody->state_) return;
    rigidbody->state_->dirty = true;
    structureChanged_ = true;
}

void PhysicsWorld::ConstraintsChanged(Rigidbody* rigidbody) {
    // A body not built yet takes them when it is.
    if (BodyState* body = rigidbody->state_; body && body->body) ApplyConstraints(*body->body, rigidbody->constraints_);
}

void PhysicsWorld::MarkBodyColliders(Rigidbody* rigidbody) {
    for (Collider* c : rigidbody->GetComponentsInChildren<Collider>())
        if (c->state_) c->state_->dirty = true;
}

PhysicsWorld::Watchers& PhysicsWorld::WatchersOf(const GameObject* go) { return watchers_[go]; }

// Drops the entry only when neither a body nor a collider is left on the object, so callers have
// to clear their own part first.
void PhysicsWorld::Unwatch(const GameObject* go) {
    auto it = watchers_.find(go);
    if (it != watchers_.end() && !it->second.body && it->second.colliders.empty()) watchers_.erase(it);
}

// A wheel gets no collision object; it is only listed here, to be grouped and run by
// PrepareBodies.
void PhysicsWorld::AddWheel(WheelCollider* wheel) {
    wheelsGrouped_ = false;
    RebuildIfSceneReplaced();
    wheels_.push_back(wheel);
}

void PhysicsWorld::RemoveWheel(WheelCollider* wheel) {
    wheelsGrouped_ = false;
    wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), wheel), wheels_.end());
}

// ---- building the world ----

void PhysicsWorld::AddObject(btCollisionObject* object, ObjectKind kind) {
    world_->addCollisionObject(object, GroupOf(kind), MaskOf(kind));
}

void PhysicsWorld::Attach(ColliderState& state) {
    Collider* collider = state.collider;
    // RebuildBody reuses a shape whose scale is unchanged, so without this reset a collider with a
    // new size would keep its old shape.
    state.shape.reset();
    state.body = BodyAbove(collider->gameObject());
    if (BodyState* body = state.body) {
        auto& list = collider->isTrigger() || collider->IsConcave() ? body->followers : body->parts;
        // Inserted by serial, not at the end, so a collider that is attached again returns to its
        // old place and the order of compound children stays stable.
        list.insert(std::upper_bound(list.begin(), list.end(), &state,
                                     [](const ColliderState* a, const ColliderState* b) { return a->serial < b->serial; }),
                    &state);
        body->dirty = true;
        UnplaceBody(*body);
        return;
    }
    PlaceCollider(state);
}

void PhysicsWorld::Detach(ColliderState& state) {
    Unplace(state);
    if (BodyState* body = state.body) {
        for (auto* list : {&body->parts, &body->followers}) list->erase(std::remove(list->begin(), list->end(), &state), list->end());
        body->dirty = true;
        // The compound may still point at this collider's shape.
        UnplaceBody(*body);
        // RemoveCollider comes here outside of Sync, and without this flag Sync could return early
        // and leave the body out of the world.
        structureChanged_ = true;
    }
    state.body = nullptr;
    state.childIndex = -1;
}

// Keeps the collision object so that it can be placed again. Clearing the flag makes a second call
// harmless to the world's lists.
void PhysicsWorld::Unplace(ColliderState& state) {
    if (state.placed && state.object) world_->removeCollisionObject(state.object.get());
    state.placed = false;
}

void PhysicsWorld::UnplaceBody(BodyState& body) {
    if (body.placed) world_->removeRigidBody(body.body.get());
    body.placed = false;
}

// A static collider, or a trigger or concave mesh of no body.
void PhysicsWorld::PlaceCollider(ColliderState& state) {
    Collider* collider = state.collider;
    Transform* t = collider->transform();
    const Vector3 scale = t->lossyScale();
    // The shape takes absolute sizes, while the signed scale is recorded and used for the offset.
    // With a scale of -2 on x, a box is built 2 times as wide and an offset of 1 lands at -2.
    state.shape = BuildShape(collider->Shape(AbsScale(scale)));
    state.shapeScale = scale;
    state.lastPosition = t->position();
    state.lastRotation = t->rotation();
    // The scale and pose are already recorded, so an empty shape isn't built again at every move,
    // only when the scale changes or the collider is marked dirty.
    if (!state.shape) return;
    if (!state.object) state.object = std::make_unique<btCollisionObject>();
    btCollisionObject* object = state.object.get();
    object->setCollisionShape(state.shape.get());
    object->setUserIndex(kColliderTag);
    object->setUserPointer(&state);
    const bool trigger = collider->isTrigger();
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    const Vector3 origin = state.lastPosition + state.lastRotation * Vector3::Scale(scale, collider->ShapeOffset());
    object->setWorldTransform(ToBt(state.lastRotation, origin));
    AddObject(object, trigger ? ObjectKind::StaticTrigger : ObjectKind::Static);
    state.placed = true;
}

// The body is out of the world while its shape, mass and flags change, and is added again with the
// group and mask of its present kind. The btRigidBody itself is kept, so a rebuild in mid-flight
// doesn't lose its velocity.
void PhysicsWorld::RebuildBody(BodyState& body) {
    UnplaceBody(body);
    Rigidbody* rb = body.rigidbody;
    const Transform* t = rb->transform();
    const Vector3 position = t->position();
    const Quaternion rotation = t->rotation();

    // Parts: shapes at their world scale and poses in the body object's frame.
    for (ColliderState* part : body.parts) {
        const RelativePose pose = PoseUnder(*part->collider, t);
        if (!part->shape || !Same(pose.scale, part->shapeScale)) {
            part->shape = BuildShape(part->collider->Shape(AbsScale(pose.scale)));
            part->shapeScale = pose.scale;
        }
        part->localPosition = pose.position;
        part->localRotation = pose.rotation;
    }
    // A part without a shape (an empty mesh) stays attached but takes no part.
    std::vector<ColliderState*>& parts = body.children;
    parts.clear();
    for (ColliderState* part : body.parts) {
        part->childIndex = -1;
        if (part->shape) parts.push_back(part);
    }

    // Centre of mass: as set, else the volume-weighted centre of the parts' boxes.
    if (rb->centerOfMassSet_) {
        body.centerOfMass = rb->centerOfMass_;
    } else {
        Vector3 sum;
        float volume = 0.0f;
        for (ColliderState* part : parts) {
            btVector3 lo, hi;
            part->shape->getAabb(ToBt(part->localRotation, part->localPosition), lo, hi);
            const btVector3 size = hi - lo;
            // The floor lets a flat box still count and keeps the sum above zero. Boxes of volume
            // 1 at x = 0 and volume 3 at x = 4 put the centre at 12 / 4 = 3.
            const float v = std::max(size.x() * size.y() * size.z(), 1e-9f);
            sum += FromBt((lo + hi) * 0.5f) * v;
            volume += v;
        }
        body.centerOfMass = volume > 0.0f ? sum / volume : Vector3::zero();
    }

    // One part centred on the centre of mass is the body's shape itself; more make a compound.
    btCollisionShape* shape;
    std::unique_ptr<btCompoundShape> compound;
    // These indices match the order in which the children are added below; Resolve and
    // ShapeTransform depend on that to go between a compound child and its collider.
    for (size_t i = 0; i < parts.size(); ++i) parts[i]->childIndex = static_cast<int>(i);
    if (parts.empty()) {
        if (!body.empty) body.empty = std::make_unique<btEmptyShape>();
        shape = body.empty.get();
    } else if (parts.size() == 1 && Same(parts[0]->localRotation, Quaternion::identity()) &&
               Same(parts[0]->localPosition, body.centerOfMass)) {
        shape = parts[0]->shape.get();
    } else {
        // Bullet takes an object's origin as its centre of mass, so the children are shifted by
        // it: with the centre at y = 1, a part at y = 1.5 becomes a child at y = 0.5.
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        for (ColliderState* part : parts)
            compound->addChildShape(ToBt(part->localRotation, part->localPosition - body.centerOfMass), part->shape.get());
        shape = compound.get();
    }

    const bool kinematic = rb->isKinematic_;
    // Bullet treats a mass of zero as immovable. That suits a kinematic body, but a dynamic one
    // set to zero has to stay movable, hence the floor.
    const float mass = kinematic ? 0.0f : std::max(rb->mass_, 1e-7f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        // An empty shape has no extent to derive inertia from, and zero inertia would keep the
        // body from turning under torque.
        if (parts.empty())
            inertia = btVector3(1, 1, 1) * mass;
        else
            shape->calculateLocalInertia(mass, inertia);
    }
    const bool fresh = !body.body;
    if (fresh) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        body.body = std::make_unique<btRigidBody>(info);
        body.body->setUserIndex(kBodyTag);
        body.body->setUserPointer(&body);
    } else {
        body.body->setCollisionShape(shape);
        body.body->setMassProps(mass, inertia);
    }
    // The old compound is freed only here, after the body has been given its new shape.
    body.compound = std::move(compound);
    btRigidBody* b = body.body.get();
    b->updateInertiaTensor();
    // PrepareBodies applies drag itself, so Bullet's damping would slow the body twice.
    // Deactivation is off so that a resting body is never put to sleep.
    b->setDamping(0, 0);
    b->setActivationState(DISABLE_DEACTIVATION);
    int flags = b->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b->setCollisionFlags(flags);
    ApplyConstraints(*b, rb->constraints_);
    // The body's Bullet frame sits at the centre of mass: for an unrotated body at y = 2 with its
    // centre at y = 1, the origin is y = 3. Code that reads a pose back has to subtract the
    // rotated centre again.
    const btTransform frame = ToBt(rotation, position + rotation * body.centerOfMass);
    b->setWorldTransform(frame);
    // This is the pose that Bullet measures a kinematic body's motion from; left at the old value,
    // the rebuild would look like a sudden move.
    b->setInterpolationWorldTransform(frame);
    // A new body starts with the velocities held by the component; a rebuilt one keeps those the
    // simulation gave it.
    if (fresh) {
        b->setLinearVelocity(ToBt(rb->velocity_));
        b->setAngularVelocity(ToBt(rb->angularVelocity_));
    }
    if (kinematic) {
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
    }
    const ObjectKind kind = kinematic ? ObjectKind::Kinematic : ObjectKind::Dynamic;
    world_->addRigidBody(b, GroupOf(kind), MaskOf(kind));
    body.placed = true;
    body.dirty = false;
    body.lastPosition = position;
    body.lastRotation = rotation;

    // Followers: own objects moved with the body.
    for (ColliderState* follower : body.followers) {
        const RelativePose pose = PoseUnder(*follower->collider, t);
        Unplace(*follower);
        if (!follower->shape || !Same(pose.scale, follower->shapeScale)) {
            follower->shape = BuildShape(follower->collider->Shape(AbsScale(pose.scale)));
            follower->shapeScale = pose.scale;
        }
        follower->localPosition = pose.position;
        follower->localRotation = pose.rotation;
        if (!follower->shape) continue;
        if (!follower->object) follower->object = std::make_unique<btCollisionObject>();
        btCollisionObject* object = follower->object.get();
        object->setCollisionShape(follower->shape.get());
        object->setUserIndex(kColliderTag);
        object->setUserPointer(follower);
        const bool trigger = follower->collider->isTrigger();
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                  (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        object->setActivationState(DISABLE_DEACTIVATION);
        // A concave mesh of a body is filed as Kinematic even when the body is dynamic, so it
        // meets dynamic bodies and triggers but not static colliders.
        AddObject(object, trigger ? ObjectKind::BodyTrigger : ObjectKind::Kinematic);
        follower->placed = true;
    }
    PlaceFollowers(body);
}

// Recovers the body's own pose from its Bullet frame and applies the local poses recorded by
// RebuildBody. The bounds are updated by hand because the broadphase would otherwise keep looking
// at the old place.
void PhysicsWorld::PlaceFollowers(BodyState& body) {
    if (body.followers.empty()) return;
    const btTransform& frame = body.body->getWorldTransform();
    const Quaternion rotation = FromBt(frame.getRotation());
    const Vector3 position = FromBt(frame.getOrigin()) - rotation * body.centerOfMass;
    for (ColliderState* follower : body.followers) {
        if (!follower->placed) continue;
        follower->object->setWorldTransform(
            ToBt(rotation * follower->localRotation, position + rotation * follower->localPosition));
        world_->updateSingleAabb(follower->object.get());
    }
}

// Moves the body without a rebuild and leaves its velocity alone. Both transforms are set so that
// the jump isn't taken for motion, and the pose is recorded so that the next SyncBody finds
// nothing to do.
void PhysicsWorld::Teleport(BodyState& body, Vector3 position, Quaternion rotation) {
    const btTransform frame = ToBt(rotation, position + rotation * body.centerOfMass);
    btRigidBody* b = body.body.get();
    b->setWorldTransform(frame);
    b->setInterpolationWorldTransform(frame);
    if (body.placed) world_->updateSingleAabb(b);
    body.lastPosition = position;
    body.lastRotation = rotation;
    PlaceFollowers(body);
}

void PhysicsWorld::SyncBody(BodyState& body) {
    const Transform* t = body.rigidbody->transform();
    // Parts on child objects that moved under the body, or a new scale, rebuild the body.
    for (ColliderState* part : body.parts) {
        // These poses are relative to the body, so shifting the body alone leaves them equal and
        // takes the cheap path through Teleport. The first difference is enough to stop, since
        // RebuildBody renews all parts and followers.
        const RelativePose pose = PoseUnder(*part->collider, t);
        if (!Same(pose.position, part->localPosition) || !Same(pose.rotation, part->localRotation) ||
            !Same(pose.scale, part->shapeScale)) {
            RebuildBody(body);
            return;
        }
    }
    for (ColliderState* follower : body.followers) {
        const RelativePose pose = PoseUnder(*follower->collider, t);
        if (!Same(pose.position, follower->localPosition) || !Same(pose.rotation, follower->localRotation) ||
            !Same(pose.scale, follower->shapeScale)) {
            RebuildBody(body);
            return;
        }
    }
    const Vector3 position = t->position();
    const Quaternion rotation = t->rotation();
    if (!Same(position, body.lastPosition) || !Same(rotation, body.lastRotation)) Teleport(body, position, rotation);
}

void PhysicsWorld::SyncStatic(ColliderState& state) {
    const Transform* t = state.collider->transform();
    const Vector3 position = t->position();
    const Quaternion rotation = t->rotation();
    const Vector3 scale = t->lossyScale();
    // A new scale needs a new shape, so the object is taken out and placed afresh; a mere move
    // only updates its transform and bounds.
    if (!Same(scale, state.shapeScale)) {
        Unplace(state);
        PlaceCollider(state);
        return;
    }
    if (Same(position, state.lastPosition) && Same(rotation, state.lastRotation)) return;
    state.lastPosition = position;
    state.lastRotation = rotation;
    if (!state.placed) return;
    const Vector3 origin = position + rotation * Vector3::Scale(scale, state.collider->ShapeOffset());
    state.object->setWorldTransform(ToBt(rotation, origin));
    world_->updateSingleAabb(state.object.get());
}

// Turns moved transforms into queues of bodies and static colliders. A collider that belongs to a
// body queues the body instead of itself. The moved flag keeps each entry single, however many of
// a body's colliders moved.
void PhysicsWorld::MarkMoved() {
    movedTransforms_.clear();
    TakeMovedWatchedTransforms(movedTransforms_);
    for (const Transform* t : movedTransforms_) {
        auto it = watchers_.find(t->gameObject());
        if (it == watchers_.end()) continue;
        auto markBody = [this](BodyState* body) {
            if (!body->moved) movedBodies_.push_back(body);
            body->moved = true;
        };
        if (BodyState* body = it->second.body) markBody(body);
        for (ColliderState* state : it->second.colliders) {
            if (state->body) {
                markBody(state->body);
            } else {
                if (!state->moved) movedStatics_.push_back(state);
                state->moved = true;
            }
        }
    }
}

// The order matters: colliders are attached first, so that MarkMoved files them under their
// present body and the bodies they made dirty are rebuilt afterwards. When nothing changed, it
// returns without raising the revision.
void PhysicsWorld::Sync() {
    RebuildIfSceneReplaced();
    if (!structureChanged_ && !WatchedTransformsMoved() && movedBodies_.empty()) {
        syncedTransforms_ = TransformChangeCount();
        return;
    }
    ++revision_;
    if (structureChanged_) {
        for (auto& state : colliders_) {
            if (!state->dirty) continue;
            state->dirty = false;
            Detach(*state);
            Attach(*state);
        }
    }
    // Only what moved since the last sync is looked at again, in join order.
    MarkMoved();
    // After a structural change the full lists are walked, which are already in join order.
    // Otherwise only the queues are handled, and they are sorted because transforms may have moved
    // in another order.
    if (structureChanged_) {
        for (auto& body : bodies_) {
            if (body->dirty || !body->placed)
                RebuildBody(*body);
            else if (body->moved)
                SyncBody(*body);
        }
        for (auto& state : colliders_)
            if (!state->body && state->moved) SyncStatic(*state);
    } else {
        auto bySerial = [](const auto* a, const auto* b) { return a->serial < b->serial; };
        std::sort(movedBodies_.begin(), movedBodies_.end(), bySerial);
        std::sort(movedStatics_.begin(), movedStatics_.end(), bySerial);
        for (BodyState* body : movedBodies_) SyncBody(*body);
        for (ColliderState* state : movedStatics_) SyncStatic(*state);
    }
    // The flags have to be cleared while the queues still name their owners; a flag left set would
    // keep that body or collider from being queued again.
    for (BodyState* body : movedBodies_) body->moved = false;
    for (ColliderState* state : movedStatics_) state->moved = false;
    movedBodies_.clear();
    movedStatics_.clear();
    structureChanged_ = false;
    syncedTransforms_ = TransformChangeCount();
}

// ---- stepping ----

void PhysicsWorld::PrepareBodies(float dt) {
    const btVector3 gravity = ToBt(Physics::gravity);
    for (auto& state : bodies_) {
        BodyState& body = *state;
        Rigidbody* rb = body.rigidbody;
        btRigidBody* b = body.body.get();
        if (rb->isKinematic_) {
            const btTransform& from = b->getWorldTransform();
            const Quaternion rotation = body.moveToRotation ? body.targetRotation : FromBt(from.getRotation());
            const Vector3 position = body.moveToPosition ? body.targetPosition
                                                         : FromBt(from.getOrigin()) - rotation * body.centerOfMass;
            const btTransform to = ToBt(rotation, position + rotation * body.centerOfMass);
            // Bullet derives the kinematic velocity from the last pose to this one.
            b->setWorldTransform(to);
            body.stepVelocity = FromBt(to.getOrigin() - from.getOrigin()) / dt;
            body.stepAngularVelocity = Vector3::zero();
            // Forces added to a kinematic body are dropped, not saved up for the moment it turns
            // dynamic.
            body.force = body.torque = body.deltaVelocity = body.deltaAngularVelocity = Vector3::zero();
            continue;
        }
        // Drag divides instead of subtracting, so large values can't reverse the motion: with dt =
        // 0.02 and a drag of 100 the body keeps 1/3 of its speed, where 1 - dt * drag would give
        // -1.
        const float linearKeep = 1.0f / (1.0f + dt * rb->drag_);
        const float angularKeep = 1.0f / (1.0f + dt * rb->angularDrag_);
        // Velocity changes pass through the axis factors, so a frozen axis ignores them. Drag acts
        // on them as well, but not on this step's gravity and forces, which Bullet adds while
        // stepping.
        b->setLinearVelocity((b->getLinearVelocity() + ToBt(body.deltaVelocity) * b->getLinearFactor()) * linearKeep);
        b->setAngularVelocity((b->getAngularVelocity() + ToBt(body.deltaAngularVelocity) * b->getAngularFactor()) *
                              angularKeep);
        b->setGravity(rb->useGravity_ ? gravity : btVector3(0, 0, 0));
        b->applyCentralForce(ToBt(body.force));
        b->applyTorque(ToBt(body.torque));
        // Each push counts for one step only.
        body.force = body.torque = body.deltaVelocity = body.deltaAngularVelocity = Vector3::zero();
    }
    // Wheels push their bodies before the step; a wheel finds its body by the hierarchy. Those
    // of a kinematic body only find the ground, together; finding it moves nothing, so they may.
    if (!wheelsGrouped_ || wheelsGroupedAt_ != TransformParentChangeCount()) GroupWheels();
    for (WheelCollider* wheel : freeWheels_) wheel->Probe();
    for (const WheelGroup& group : probedWheels_) WheelCollider::ProbeWheels(group.wheels);
    for (const WheelGroup& group : drivenWheels_) WheelCollider::StepWheels(*group.body, group.wheels, dt);
    // Taken after the wheels have pushed and before the solver runs, so StepVelocityAt can still
    // tell how a dynamic body moved before its contacts changed that.
    for (auto& state : bodies_) {
        if (state->rigidbody->isKinematic_) continue;
        state->stepVelocity = FromBt(state->body->getLinearVelocity());
        state->stepAngularVelocity = FromBt(state->body->getAngularVelocity());
    }
}

// Sorts the wheels by body once and keeps the result until a wheel or body changes or a transform
// gets a new parent. Wheels without a placed body are probed one by one; the others are handled
// together with the rest of their body's wheels.
void PhysicsWorld::GroupWheels() {
    freeWheels_.clear();
    drivenWheels_.clear();
    probedWheels_.clear();
    for (WheelCollider* wheel : wheels_) {
        BodyState* body = BodyAbove(wheel->gameObject());
        if (!body || !body->placed) {
            freeWheels_.push_back(wheel);
            continue;
        }
        auto& groups = body->rigidbody->isKinematic_ ? probedWheels_ : drivenWheels_;
        auto it = std::find_if(groups.begin(), groups.end(), [body](const WheelGroup& g) { return g.body == body; });
        if (it == groups.end())
            groups.push_back({body, {wheel}});
        else
            it->wheels.push_back(wheel);
    }
    wheelsGrouped_ = true;
    wheelsGroupedAt_ = TransformParentChangeCount();
}

void PhysicsWorld::WriteBackBodies() {
    for (auto& state : bodies_) {
        BodyState& body = *state;
        Rigidbody* rb = body.rigidbody;
        Transform* t = rb->transform();
        if (rb->isKinematic_) {
            // Without a target the transform already holds the pose, and writing it would only
            // count as a move.
            if (!body.moveToPosition && !body.moveToRotation) continue;
            if (body.moveToRotation) t->set_rotation(body.targetRotation);
            if (body.moveToPosition) t->set_position(body.targetPosition);
            // A target is used up by one step.
            body.moveToPosition = body.moveToRotation = false;
        } else {
            const btTransform& frame = body.body->getWorldTransform();
            const Quaternion rotation = FromBt(frame.getRotation());
            t->SetPositionAndRotation(FromBt(frame.getOrigin()) - rotation * body.centerOfMass, rotation);
        }
        // Read back from the transform, not copied from Bullet: going through the parents' local
        // values can round the pose, and the exact comparison in SyncBody would then see a move
        // that never happened.
        body.lastPosition = t->position();
        body.lastRotation = t->rotation();
        PlaceFollowers(body);
    }
}

void PhysicsWorld::Step(float dt) {
    // Later steps divide by dt, and no time means no motion.
    if (dt <= 0.0f) return;
    Sync();
    if (bodies_.empty() && wheels_.empty()) return;
    PrepareBodies(dt);
    ++revision_;
    // With zero substeps allowed, Bullet advances by exactly dt in one go instead of splitting the
    // time into fixed steps of its own.
    world_->stepSimulation(dt, 0, dt);
    // The poses written back count as moves, so bodies below a moved body follow it.
    const bool inSync = !structureChanged_ && !WatchedTransformsMoved();
    // inSync has to be settled before this call, because the writes themselves mark the watched
    // transforms as moved.
    WriteBackBodies();
    // When nothing else moved since the sync, the world already holds every pose just written
    // but those of bodies below a body that moved: only they are left for the next sync.
    if (inSync) {
        // If body B sits below body A, writing A's pose also moves B's transform. Only B has a
        // changed parent, so only B is queued, and the next Sync compares its pose with the
        // recorded one.
        for (auto& body : bodies_) {
            if (body->moved || !TransformChangedSince(body->rigidbody->transform()->parent(), syncedTransforms_))
                continue;
            body->moved = true;
            movedBodies_.push_back(body.get());
        }
        // Without this, each step's own writes would make the next Sync look at every simulated
        // body again. The bodies queued above still get their turn, as Sync also checks
        // movedBodies_.
        DropMovedWatchedTransforms();
        syncedTransforms_ = TransformChangeCount();
    }
    // Last, because callbacks run scripts that may add or remove bodies and colliders; by now the
    // transforms are written and no loop over the lists is open.
    contacts_.Update(*this, *dispatcher_);
}

// Adds the turning part to the linear velocity: with an angular velocity of 2 about y, a point 1
// along x from the centre of mass gains (0, 0, -2). A collider without a placed body counts as
// still.
Vector3 PhysicsWorld::StepVelocityAt(const ColliderState& state, Vector3 point) const {
    const BodyState* body = state.body;
    if (!body || !body->placed) return Vector3::zero();
    const Vector3 com = FromBt(body->body->getCenterOfMassPosition());
    return body->stepVelocity + Vector3::Cross(body->stepAngularVelocity, point - com);
}

btTransform PhysicsWorld::ShapeTransform(const ColliderState& state) const {
    if (state.object) return state.object->getWorldTransform();
    const BodyState& body = *state.body;
    // Without a compound, the body's one part is unrotated and centred on the centre of mass, so
    // the body's frame is also the shape's.
    if (!body.compound) return body.body->getWorldTransform();
    return body.body->getWorldTransform() * body.compound->getChildTransform(state.childIndex);
}

}  // namespace engine::detail
