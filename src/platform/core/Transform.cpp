/*
 * Keeps each transform's pose relative to its parent and works out world values on demand by
 * walking up the parent chain, with nothing cached. World setters convert back into the parent's
 * space, and pose writes end in Changed, which stamps the transform from a global counter and, if
 * something watched sits at or below it, puts it on a shared moved list. SetParent keeps the child
 * lists, scene roots and watch totals in step with the hierarchy.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/detail/World.h"

namespace engine {

namespace detail {
namespace {
std::uint64_t g_transformChanges = 0;
std::uint64_t g_parentChanges = 0;
// Watched subtrees whose root moved.
std::vector<Transform*> g_movedWatched;
}  // namespace
std::uint64_t TransformChangeCount() { return g_transformChanges; }
std::uint64_t TransformParentChangeCount() { return g_parentChanges; }
// Walks up because a parent's change moves t without touching its own stamp. Stamps are taken
// after the increment, so the test is strict: with a count read as 7, the next change is stamped 8
// and is reported.
bool TransformChangedSince(const Transform* t, std::uint64_t count) {
    for (; t; t = t->parent_)
        if (t->changeStamp_ > count) return true;
    return false;
}
// The watch is added to t and all its ancestors, since moving an ancestor moves t too. Each call
// needs one matching UnwatchTransform, or the totals stay raised.
void WatchTransform(Transform* t) {
    ++t->watched_;
    Transform::AddWatchedBelow(t, 1);
}

void UnwatchTransform(Transform* t) {
    --t->watched_;
    Transform::AddWatchedBelow(t, -1);
}

bool WatchedTransformsMoved() { return !g_movedWatched.empty(); }

void TakeMovedWatchedTransforms(std::vector<Transform*>& out) {
    // A listed transform below a listed one is visited as a root of its own, so each is once.
    auto visit = [&out](auto& self, Transform* t) -> void {
        if (t->watched_ > 0) out.push_back(t);
        for (Transform* child : t->children_)
            if (child->watchedBelow_ > 0 && !child->listed_) self(self, child);
    };
    // The total may have dropped to zero through UnwatchTransform after the entry was listed, so
    // it is tested again here.
    for (Transform* t : g_movedWatched)
        if (t->watchedBelow_ > 0) visit(visit, t);
    DropMovedWatchedTransforms();
}

void DropMovedWatchedTransforms() {
    // Flag and list are cleared together: a flag left set would make Changed skip the transform on
    // its next move.
    for (Transform* t : g_movedWatched) t->listed_ = false;
    g_movedWatched.clear();
}

int ChildCount(const Transform* t) { return t->childCount(); }
GameObject* ChildObject(const Transform* t, int index) { return t->GetChild(index)->gameObject(); }
GameObject* ParentObject(const Transform* t) { return t->parent() ? t->parent()->gameObject() : nullptr; }
}  // namespace detail

// The stamp, watch counts and listed flag start at their defaults: the copy is not on the moved
// list, so it must not claim to be.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() { Unlist(); }

void Transform::Changed() {
    hasChanged = true;
    changeStamp_ = ++detail::g_transformChanges;
    // One entry stands for the whole subtree, so further moves before the list is taken add
    // nothing.
    if (watchedBelow_ > 0 && !listed_) {
        listed_ = true;
        detail::g_movedWatched.push_back(this);
    }
    OnTransformChanged();
}

void Transform::AddWatchedBelow(Transform* t, int count) {
    for (; t; t = t->parent_) t->watchedBelow_ += count;
}

void Transform::Unlist(Transform* replacement) {
    if (!listed_) return;
    listed_ = false;
    auto& list = detail::g_movedWatched;
    auto it = std::find(list.begin(), list.end(), this);
    if (replacement) {
        *it = replacement;
        replacement->listed_ = true;
    } else {
        list.erase(it);
    }
}

Matrix4x4 Transform::ParentMatrix() const { return parent_ ? parent_->localToWorldMatrix() : Matrix4x4::identity(); }

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::set_position(const Vector3& position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    Changed();
}

void Transform::set_localPosition(const Vector3& position) {
    localPosition_ = position;
    Changed();
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::set_rotation(const Quaternion& rotation) {
    // The parent's rotation is divided out on the left, as rotation() multiplies it on the left.
    // Normalizing stops rounding errors from building up over repeated sets.
    localRotation_ = Quaternion::Normalize(parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation);
    Changed();
}

void Transform::set_localRotation(const Quaternion& rotation) {
    localRotation_ = Quaternion::Normalize(rotation);
    Changed();
}

void Transform::set_localScale(const Vector3& scale) {
    localScale_ = scale;
    Changed();
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Componentwise product up the chain: a parent scale of (2, 1, 1) and a local scale of (3, 1,
    // 1) give (6, 1, 1). Rotations between levels are ignored.
    return parent_ ? Vector3::Scale(parent_->lossyScale(), s) : s;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    set_rotation(rotation);
    set_position(position);
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    localPosition_ = position;
    localRotation_ = Quaternion::Normalize(rotation);
    Changed();
}

Vector3 Transform::TransformPoint(const Vector3& point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}
Vector3 Transform::TransformVector(const Vector3& vector) const { return localToWorldMatrix().MultiplyVector(vector); }
Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return worldToLocalMatrix().MultiplyVector(vector);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& s = parent_->children_;
        return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
    }
    GameObject* go = gameObject();
    detail::SceneData* scene = detail::SceneAccess::Of(go);
    if (!scene) return 0;
    auto& roots = scene->roots;
    return static_cast<int>(std::find(roots.begin(), roots.end(), go) - roots.begin());
}

namespace {
// Erases before clamping, so index counts places in the list without the item: moving A to 2 in A,
// B, C gives B, C, A. Negative values go to the front, and large ones, as from SetAsLastSibling,
// to the end.
template <class List, class T>
void MoveTo(List& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        MoveTo(parent_->children_, this, index);
        parent_->OnTransformChildrenChanged();
    } else if (detail::SceneData* scene = detail::SceneAccess::Of(gameObject())) {
        MoveTo(scene->roots, gameObject(), index);
    }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as a child of itself, which lets SetParent refuse both self-parenting and
// cycles with one test.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("Cannot make a transform a child of itself or of its own children.");
        return;
    }
    // World values must be read before parent_ changes, as they are computed through it.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    GameObject* go = gameObject();
    detail::World& w = detail::World::Get();
    ++detail::g_parentChanges;
    // The subtree's watches leave the old ancestors and join the new ones; ancestors common to
    // both end unchanged.
    AddWatchedBelow(parent_, -watchedBelow_);
    AddWatchedBelow(parent, watchedBelow_);
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
        parent_->OnTransformChildrenChanged();
    } else if (detail::SceneData* scene = detail::SceneAccess::Of(go)) {
        w.RemoveRoot(scene, go);
    }
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        parent->OnTransformChildrenChanged();
        detail::SceneAccess::Move(go, detail::SceneAccess::Of(parent->gameObject()));
    } else {
        detail::SceneData* scene = detail::SceneAccess::Of(go);
        if (!scene) scene = w.CreationScene();
        detail::SceneAccess::Move(go, scene);
        w.AddRoot(scene, go);
    }
    if (worldPositionStays) {
        set_rotation(worldRot);
        set_position(worldPos);
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
        // Undoes the multiplication in lossyScale: world 6 under parent 2 gives local 3. A zero
        // parent scale cannot be divided out, so the world value is kept.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = Vector3(div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                              div(worldScale.z, parentScale.z));
    }
    // Needed even when the local pose was left alone, because the world pose follows the new
    // parent; it also reports the direct write to localScale_.
    Changed();
    OnTransformParentChanged();
    detail::Lifecycle::Refresh(go);
}

// SetParent removes the child from children_, which is what ends the loop; a range loop would be
// walking a vector that shrinks under it.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

// An empty path gives this transform. For each part the first child of that name is taken without
// backtracking: if two children are called a and only the second holds b, a/b gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - position();
    // Below a distance of about 1e-6 there is no usable direction, so the rotation stays.
    if (dir.sqrMagnitude() < 1e-12f) return;
    set_rotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    set_position(position() + (relativeTo == Space::World ? translation : TransformDirection(translation)));
}

// Multiplying on the right turns about the transform's own axes, on the left about the world axes.
void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self)
        set_localRotation(localRotation_ * q);
    else
        set_rotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        set_rotation(rotation() * Quaternion::AngleAxis(angle, axis));
    else
        set_rotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from point: with point at the origin, (1, 0, 0) turned 180 degrees about y
    // lands at (-1, 0, 0).
    set_position(point + q * (position() - point));
    set_rotation(q * rotation());
}

}  // namespace engine
