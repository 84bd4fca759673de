#pragma once
// Transform: position, rotation and scale in a parent/child hierarchy with ordered children.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform;
namespace detail {
// Counts pose, scale and parent changes of every transform, so engine modules that mirror
// world poses (physics) can skip their sync when nothing moved.
std::uint64_t TransformChangeCount();
// Counts the parent changes of every transform (SetParent).
std::uint64_t TransformParentChangeCount();
// Whether t or one of its parents changed after the count stood at count.
bool TransformChangedSince(const Transform* t, std::uint64_t count);
// Transforms one engine module mirrors (physics: those of its colliders and bodies), counted per
// Watch. A watched transform that changes, or one below a transform that changes (or changes
// parent), stays listed as moved until the module takes or drops the list, so it visits only
// what moved. Changes of transforms with nothing watched at or below them cost one test.
void WatchTransform(Transform* t);
void UnwatchTransform(Transform* t);
bool WatchedTransformsMoved();
// Appends each watched transform that moved since the list was last taken or dropped, once.
void TakeMovedWatchedTransforms(std::vector<Transform*>& out);
void DropMovedWatchedTransforms();
}  // namespace detail

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);  // local pose only; the copy has no parent or children
    ~Transform() override;

    Vector3 position() const;
    void set_position(const Vector3& position);
    Vector3 localPosition() const { return localPosition_; }
    void set_localPosition(const Vector3& position);
    Quaternion rotation() const;
    void set_rotation(const Quaternion& rotation);
    Quaternion localRotation() const { return localRotation_; }
    void set_localRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(const Vector3& angles) { set_rotation(Quaternion::Euler(angles)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void set_localEulerAngles(const Vector3& angles) { set_localRotation(Quaternion::Euler(angles)); }
    Vector3 localScale() const { return localScale_; }
    void set_localScale(const Vector3& scale);
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void set_forward(const Vector3& forward) { set_rotation(Quaternion::LookRotation(forward)); }

    Transform* parent() const { return parent_; }
    void set_parent(Transform* parent) { SetParent(parent, true); }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    void DetachChildren();
    // A path of child names separated by '/', searched among direct children at each step.
    Transform* Find(std::string_view path) const;

    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);

    // Set whenever the pose changes; the game may clear it.
    bool hasChanged = false;

protected:
    // Runs after the parent changed (RectTransform recomputes its layout there).
    virtual void OnTransformParentChanged() {}
    // Runs after the local pose or scale changed (also when the parent changed).
    virtual void OnTransformChanged() {}
    // Runs after a child joined or left this transform's children or moved among them.
    virtual void OnTransformChildrenChanged() {}

private:
    friend class GameObject;
    friend class detail::Lifecycle;
    friend class detail::Cloner;
    friend bool detail::TransformChangedSince(const Transform* t, std::uint64_t count);
    friend void detail::WatchTransform(Transform* t);
    friend void detail::UnwatchTransform(Transform* t);
    friend void detail::TakeMovedWatchedTransforms(std::vector<Transform*>& out);
    friend void detail::DropMovedWatchedTransforms();
    Matrix4x4 ParentMatrix() const;
    void Changed();
    // Adds count watches to the totals of t and every transform above it.
    static void AddWatchedBelow(Transform* t, int count);
    // Leaves the moved list, or hands its place there to replacement.
    void Unlist(Transform* replacement = nullptr);

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t changeStamp_ = 0;  // the change count at this transform's last change
    int watched_ = 0;       // watches on this transform
    int watchedBelow_ = 0;  // watches on it and on every transform below it
    bool listed_ = false;   // on the moved list (itself and what is below it moved)
};

}  // namespace engine
