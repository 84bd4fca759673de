#include "platform/physics/detail/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/detail/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace engine::detail {

namespace {

// Points farther apart than this are near, not touching.
constexpr float kContactOffset = 0.01f;

enum class Phase { Enter, Stay, Exit };

struct Event {
    Phase phase;
    bool trigger;
    Ref<Collider> a, b;
    size_t firstPoint, pointCount;  // the points seen from a, in the update's list of points
    Vector3 relativeVelocity;       // b's less a's
};

// The component as a script, or null. Asked of every component near every contact of every
// step, so the answer is kept per dynamic type rather than found by a cast each time.
MonoBehaviour* AsScript(Component* component) {
    struct Known {
        const std::type_info* type;
        bool script;
    };
    thread_local std::vector<Known> known;
    const std::type_info* type = &typeid(*component);
    auto it = std::find_if(known.begin(), known.end(), [type](const Known& k) { return k.type == type; });
    if (it == known.end()) it = known.insert(known.end(), {type, dynamic_cast<MonoBehaviour*>(component) != nullptr});
    return it->script ? static_cast<MonoBehaviour*>(component) : nullptr;
}

void AddScripts(const GameObject* go, std::vector<Ref<MonoBehaviour>>& out) {
    for (const auto& component : go->components())
        if (MonoBehaviour* mb = AsScript(component.get())) out.emplace_back(mb);
}

// The scripts that hear about a collider: those on its object and on its body's object. They
// hear even while disabled, so a script can switch itself on in answer.
std::vector<Ref<MonoBehaviour>> Receivers(Collider* collider) {
    std::vector<Ref<MonoBehaviour>> out;
    AddScripts(collider->gameObject(), out);
    if (Rigidbody* body = collider->attachedRigidbody(); body && body->gameObject() != collider->gameObject())
        AddScripts(body->gameObject(), out);
    return out;
}

const char* CallbackName(Phase phase, bool trigger) {
    switch (phase) {
        case Phase::Enter: return trigger ? "OnTriggerEnter" : "OnCollisionEnter";
        case Phase::Stay: return trigger ? "OnTriggerStay" : "OnCollisionStay";
        case Phase::Exit: return trigger ? "OnTriggerExit" : "OnCollisionExit";
    }
    return "";
}

void Call(MonoBehaviour* mb, Phase phase, Collider* other) {
    switch (phase) {
        case Phase::Enter: mb->OnTriggerEnter(other); break;
        case Phase::Stay: mb->OnTriggerStay(other); break;
        case Phase::Exit: mb->OnTriggerExit(other); break;
    }
}

void Call(MonoBehaviour* mb, Phase phase, const Collision& collision) {
    switch (phase) {
        case Phase::Enter: mb->OnCollisionEnter(collision); break;
        case Phase::Stay: mb->OnCollisionStay(collision); break;
        case Phase::Exit: mb->OnCollisionExit(collision); break;
    }
}

Collision Describe(Collider* other, std::vector<ContactPoint> points, Vector3 relativeVelocity) {
    Collision collision;
    collision.collider = other;
    collision.rigidbody = other->attachedRigidbody();
    collision.relativeVelocity = relativeVelocity;
    collision.contacts = std::move(points);
    return collision;
}

// The points of an event as one side sees them: as found (from a), or mirrored (from b).
std::vector<ContactPoint> PointsSeen(const std::vector<ContactPoint>& all, const Event& e, bool mirrored) {
    const auto first = all.begin() + static_cast<std::ptrdiff_t>(e.firstPoint);
    std::vector<ContactPoint> out(first, first + static_cast<std::ptrdiff_t>(e.pointCount));
    if (mirrored) {
        for (ContactPoint& p : out) {
            std::swap(p.thisCollider, p.otherCollider);
            p.normal = -p.normal;
        }
    }
    return out;
}

// Raises one side of an event; false once the pair is gone (destroyed, or out of the world
// for an enter or stay).
bool Deliver(const Event& e, Collider* self, Collider* other, const std::vector<ContactPoint>& all, bool mirrored,
             bool (*present)(const Ref<Collider>&, Phase)) {
    const char* name = CallbackName(e.phase, e.trigger);
    const Vector3 relativeVelocity = mirrored ? -e.relativeVelocity : e.relativeVelocity;
    for (const Ref<MonoBehaviour>& ref : Receivers(self)) {
        if (!present(e.a, e.phase) || !present(e.b, e.phase)) return false;
        MonoBehaviour* mb = ref;
        if (!mb) continue;
        if (e.trigger)
            Lifecycle::Guard(mb, name, [&] { Call(mb, e.phase, other); });
        else
            Lifecycle::Guard(mb, name, [&] {
                Call(mb, e.phase, Describe(other, PointsSeen(all, e, mirrored), relativeVelocity));
            });
    }
    return true;
}

}  // namespace

void ContactTracker::Forget(const ColliderState& state) {
    std::erase_if(pairs_, [&state](const Pair& p) { return p.a == &state || p.b == &state; });
}

std::vector<ContactTracker::Pair> ContactTracker::Touching(const PhysicsWorld& world, btDispatcher& dispatcher) const {
    std::vector<Pair> found;
    found.reserve(static_cast<size_t>(dispatcher.getNumManifolds()));
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const size_t manifoldStart = found.size();
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            if (point.getDistance() >= kContactOffset) continue;
            ColliderState* s0 = world.Resolve(manifold->getBody0(), point.m_index0);
            ColliderState* s1 = world.Resolve(manifold->getBody1(), point.m_index1);
            if (!s0 || !s1 || s0 == s1) continue;
            const bool swapped = s1->serial < s0->serial;
            // Points of one manifold between the same two colliders gather in one entry; the
            // stable sort below keeps them in the order found either way.
            Pair gathered;
            Pair& pair = found.size() > manifoldStart && found.back().a == (swapped ? s1 : s0) &&
                                 found.back().b == (swapped ? s0 : s1)
                             ? found.back()
                             : gathered;
            const bool fresh = &pair == &gathered;
            if (fresh) {
                pair.a = swapped ? s1 : s0;
                pair.b = swapped ? s0 : s1;
                pair.key = {pair.a->serial, pair.b->serial, pair.a->collider->isTrigger() || pair.b->collider->isTrigger()};
            }
            if (!pair.key.trigger) {
                ContactPoint contact;
                contact.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
                // Bullet's normal points from body 1 to body 0: away from b when a is body 0.
                contact.normal = FromBt(swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB);
                contact.thisCollider = pair.a->collider;
                contact.otherCollider = pair.b->collider;
                contact.separation = point.getDistance();
                pair.points.push_back(contact);
            }
            if (fresh) found.push_back(std::move(gathered));
        }
    }
    // One pair per two colliders, its points in the order found.
    std::stable_sort(found.begin(), found.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    std::vector<Pair> pairs;
    for (Pair& p : found) {
        if (!pairs.empty() && pairs.back().key == p.key) {
            for (const ContactPoint& c : p.points) pairs.back().points.push_back(c);
        } else {
            pairs.push_back(std::move(p));
        }
    }
    return pairs;
}

void ContactTracker::Update(const PhysicsWorld& world, btDispatcher& dispatcher) {
    std::vector<Pair> now = Touching(world, dispatcher);
    auto relative = [&world](const Pair& pair) {
        Vector3 at;
        for (const ContactPoint& p : pair.points) at += p.point;
        if (!pair.points.empty()) at /= static_cast<float>(pair.points.size());
        return world.StepVelocityAt(*pair.b, at) - world.StepVelocityAt(*pair.a, at);
    };
    // Both lists are sorted by key: one walk side by side sorts the events into trigger exits,
    // enters and stays, then collision exits, enters and stays, each in pair order.
    std::array<std::vector<Event>, 6> events;
    std::vector<ContactPoint> points;
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < now.size()) {
        const bool takeOld = j == now.size() || (i < pairs_.size() && pairs_[i].key < now[j].key);
        const bool takeNew = i == pairs_.size() || (j < now.size() && now[j].key < pairs_[i].key);
        const Pair& pair = takeOld ? pairs_[i] : now[j];
        const Phase phase = takeOld ? Phase::Exit : takeNew ? Phase::Enter : Phase::Stay;
        if (takeOld || !takeNew) ++i;
        if (takeNew || !takeOld) ++j;
        const size_t first = points.size();
        if (phase != Phase::Exit) points.insert(points.end(), pair.points.begin(), pair.points.end());
        const size_t order = phase == Phase::Exit ? 0 : phase == Phase::Enter ? 1 : 2;
        events[(pair.key.trigger ? 0 : 3) + order].push_back(
            {phase, pair.key.trigger, pair.a->collider, pair.b->collider, first, points.size() - first, relative(pair)});
    }
    pairs_ = std::move(now);

    auto present = [](const Ref<Collider>& c, Phase phase) {
        Collider* collider = c;
        return collider && (phase == Phase::Exit || collider->state_ != nullptr);
    };
    for (const std::vector<Event>& kind : events) {
        for (const Event& e : kind) {
            if (!present(e.a, e.phase) || !present(e.b, e.phase)) continue;
            if (!Deliver(e, e.a, e.b, points, false, present)) continue;
            Deliver(e, e.b, e.a, points, true, present);
        }
    }
}

}  // namespace engine::detail
