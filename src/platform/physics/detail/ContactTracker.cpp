#include "platform/physics/detail/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>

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

using Phase = ContactTracker::Phase;
using Event = ContactTracker::Event;

void AddScripts(const GameObject* go, std::vector<Ref<MonoBehaviour>>& out) {
    if (!go->HasScripts()) return;
    for (const auto& component : go->components())
        if (MonoBehaviour* mb = component->AsScript()) out.emplace_back(mb);
}

// Whether any script hears about a collider's contacts (see Receivers).
bool Heard(const ColliderState& state) {
    if (state.collider->gameObject()->HasScripts()) return true;
    return state.body && state.body->rigidbody->gameObject()->HasScripts();
}

// The scripts that hear about a collider: those on its object and on its body's object. They
// hear even while disabled, so a script can switch itself on in answer.
void Receivers(Collider* collider, std::vector<Ref<MonoBehaviour>>& out) {
    out.clear();
    AddScripts(collider->gameObject(), out);
    if (Rigidbody* body = collider->attachedRigidbody(); body && body->gameObject() != collider->gameObject())
        AddScripts(body->gameObject(), out);
}

bool Listens(const GameObject* go, MonoBehaviour::ContactCallback bit) {
    if (!go->HasScripts()) return false;
    for (const auto& component : go->components())
        if (const MonoBehaviour* mb = component->AsScript(); mb && !mb->ContactCallbackEmpty(bit)) return true;
    return false;
}

// Whether a script that would hear about a collider (see Receivers) has the callback at all.
bool Listens(Collider* collider, MonoBehaviour::ContactCallback bit) {
    if (Listens(collider->gameObject(), bit)) return true;
    const Rigidbody* body = collider->attachedRigidbody();
    return body && body->gameObject() != collider->gameObject() && Listens(body->gameObject(), bit);
}

MonoBehaviour::ContactCallback CallbackBit(Phase phase, bool trigger) {
    switch (phase) {
        case Phase::Enter: return trigger ? MonoBehaviour::kTriggerEnter : MonoBehaviour::kCollisionEnter;
        case Phase::Stay: return trigger ? MonoBehaviour::kTriggerStay : MonoBehaviour::kCollisionStay;
        case Phase::Exit: return trigger ? MonoBehaviour::kTriggerExit : MonoBehaviour::kCollisionExit;
    }
    return MonoBehaviour::kTriggerEnter;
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
// for an enter or stay). receivers is storage for the scripts called.
bool Deliver(const Event& e, Collider* self, Collider* other, const std::vector<ContactPoint>& all, bool mirrored,
             bool (*present)(const Ref<Collider>&, Phase), std::vector<Ref<MonoBehaviour>>& receivers) {
    const char* name = CallbackName(e.phase, e.trigger);
    const MonoBehaviour::ContactCallback bit = CallbackBit(e.phase, e.trigger);
    // Most contacts (stays above all) reach no script with that callback: nothing to gather.
    if (!Listens(self, bit)) return true;
    const Vector3 relativeVelocity = mirrored ? -e.relativeVelocity : e.relativeVelocity;
    Receivers(self, receivers);
    for (const Ref<MonoBehaviour>& ref : receivers) {
        if (!present(e.a, e.phase) || !present(e.b, e.phase)) return false;
        MonoBehaviour* mb = ref;
        if (!mb || mb->ContactCallbackEmpty(bit)) continue;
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

void ContactTracker::Touching(const PhysicsWorld& world, btDispatcher& dispatcher, std::vector<Pair>& pairs,
                              std::vector<ContactPoint>& points) {
    found_.clear();
    foundPoints_.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const size_t manifoldStart = found_.size();
        // The points of a manifold mostly share their parts: resolve a part once per run.
        int index0 = -2, index1 = -2;
        ColliderState* s0 = nullptr;
        ColliderState* s1 = nullptr;
        bool heard = false;
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            if (point.getDistance() >= kContactOffset) continue;
            const bool moved0 = point.m_index0 != index0, moved1 = point.m_index1 != index1;
            if (moved0) s0 = world.Resolve(manifold->getBody0(), index0 = point.m_index0);
            if (moved1) s1 = world.Resolve(manifold->getBody1(), index1 = point.m_index1);
            if (!s0 || !s1 || s0 == s1) continue;
            // A pair no script hears about is not tracked: most of a city's contacts are
            // between props, ground and bodies without scripts.
            if (moved0 || moved1) heard = Heard(*s0) || Heard(*s1);
            if (!heard) continue;
            const bool swapped = s1->serial < s0->serial;
            ColliderState* a = swapped ? s1 : s0;
            ColliderState* b = swapped ? s0 : s1;
            // Points of one manifold between the same two colliders gather in one entry; the
            // stable sort below keeps them in the order found either way.
            if (found_.size() == manifoldStart || found_.back().a != a || found_.back().b != b) {
                const bool trigger = a->collider->isTrigger() || b->collider->isTrigger();
                found_.push_back({{a->serial, b->serial, trigger}, a, b, static_cast<std::uint32_t>(foundPoints_.size()), 0, {}});
            }
            Pair& pair = found_.back();
            if (pair.key.trigger) continue;
            ContactPoint contact;
            contact.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body 1 to body 0: away from b when a is body 0.
            contact.normal = FromBt(swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB);
            contact.thisCollider = a->collider;
            contact.otherCollider = b->collider;
            contact.separation = point.getDistance();
            foundPoints_.push_back(contact);
            ++pair.pointCount;
        }
    }
    // One pair per two colliders, its points in the order found.
    std::stable_sort(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    pairs.clear();
    points.clear();
    for (const Pair& p : found_) {
        if (pairs.empty() || pairs.back().key != p.key) {
            pairs.push_back(p);
            pairs.back().firstPoint = static_cast<std::uint32_t>(points.size());
            pairs.back().pointCount = 0;
        }
        const auto first = foundPoints_.begin() + p.firstPoint;
        points.insert(points.end(), first, first + p.pointCount);
        pairs.back().pointCount += p.pointCount;
    }
    for (Pair& pair : pairs) {
        Vector3 at;
        for (std::uint32_t k = 0; k < pair.pointCount; ++k) at += points[pair.firstPoint + k].point;
        if (pair.pointCount > 0) at /= static_cast<float>(pair.pointCount);
        pair.centre = at;
    }
}

void ContactTracker::Update(const PhysicsWorld& world, btDispatcher& dispatcher) {
    std::vector<Pair> now = std::move(spare_);
    std::vector<ContactPoint> points = std::move(points_);
    Touching(world, dispatcher, now, points);
    auto relative = [&world](const Pair& pair) {
        return world.StepVelocityAt(*pair.b, pair.centre) - world.StepVelocityAt(*pair.a, pair.centre);
    };
    // Both lists are sorted by key: one walk side by side sorts the events into trigger exits,
    // enters and stays, then collision exits, enters and stays, each in pair order.
    std::array<std::vector<Event>, 6> events = std::move(events_);
    for (std::vector<Event>& kind : events) kind.clear();
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < now.size()) {
        const bool takeOld = j == now.size() || (i < pairs_.size() && pairs_[i].key < now[j].key);
        const bool takeNew = i == pairs_.size() || (j < now.size() && now[j].key < pairs_[i].key);
        const Pair& pair = takeOld ? pairs_[i] : now[j];
        const Phase phase = takeOld ? Phase::Exit : takeNew ? Phase::Enter : Phase::Stay;
        if (takeOld || !takeNew) ++i;
        if (takeNew || !takeOld) ++j;
        const size_t order = phase == Phase::Exit ? 0 : phase == Phase::Enter ? 1 : 2;
        events[(pair.key.trigger ? 0 : 3) + order].push_back({phase, pair.key.trigger, pair.a->collider, pair.b->collider,
                                                              pair.firstPoint, phase == Phase::Exit ? 0 : pair.pointCount,
                                                              relative(pair)});
    }
    spare_ = std::move(pairs_);
    pairs_ = std::move(now);

    auto present = [](const Ref<Collider>& c, Phase phase) {
        Collider* collider = c;
        return collider && (phase == Phase::Exit || collider->state_ != nullptr);
    };
    std::vector<Ref<MonoBehaviour>> receivers = std::move(receivers_);
    for (const std::vector<Event>& kind : events) {
        for (const Event& e : kind) {
            if (!present(e.a, e.phase) || !present(e.b, e.phase)) continue;
            if (!Deliver(e, e.a, e.b, points, false, present, receivers)) continue;
            Deliver(e, e.b, e.a, points, true, present, receivers);
        }
    }
    receivers.clear();
    receivers_ = std::move(receivers);
    points_ = std::move(points);
    events_ = std::move(events);
}

}  // namespace engine::detail
